#include "render/video.h"

#include <cstdio>

#include "render/child_process.h"

namespace fs = std::filesystem;

namespace render {

std::string makeVideo(const fs::path& collection, const fs::path& scratch,
                      const std::vector<JobRecord>& table, const fs::path& video, int rate) {
    std::vector<fs::path> frames;
    for (const auto& record : table) {
        if (record.picture.empty())
            continue;
        fs::path frame = collection / record.picture;
        if (!fs::is_regular_file(frame))
            return "frame " + record.picture + " is missing";
        frames.push_back(frame);
    }
    if (frames.empty())
        return "the batch file names no frame";
    if (!onPath("ffmpeg"))
        return "ffmpeg is not installed";

    // ffmpeg reads numbered frames: links to the pictures in their order.
    fs::path links = scratch / "video-frames";
    fs::remove_all(links);
    fs::create_directories(links);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%06zu.gif", i + 1);
        fs::create_symlink(fs::absolute(frames[i]), links / name);
    }
    // Written beside the video under another name, then renamed: a video is
    // there whole or not at all.
    fs::path part = video.parent_path() / ("." + video.filename().string() + ".part.mp4");
    std::string fps = std::to_string(rate);
    int status =
        runChild({"ffmpeg", "-nostdin", "-y", "-v", "error", "-framerate", fps,
                  // numbered GIF pictures, each read as an image
                  "-f", "image2", "-c:v", "gif", "-i", (links / "%06d.gif").string(), "-vf",
                  "scale=trunc(iw/2)*2:trunc(ih/2)*2", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                  "-r", fps, "-movflags", "+faststart", part.string()},
                 "", ChildOutput::Shown);
    fs::remove_all(links);
    if (status != 0) {
        fs::remove(part);
        return "ffmpeg ended with status " + std::to_string(status);
    }
    fs::rename(part, video);
    return "";
}

}  // namespace render
