/*
 * Compares a saved picture with what its job asked for: the line in the job file, read together
 * with the copies in in/, gives the wanted settings, and the picture itself gives the real ones.
 */
#include "render/made_picture.h"

#include <fstream>
#include <iostream>

#include "platform/dos_files.h"
#include "platform/host_paths.h"
#include "render/asked_settings.h"
#include "render/picture_check.h"
#include "render/show.h"

namespace fs = std::filesystem;

namespace render {

LineReader folderLineReader(const fs::path& folder) {
    // The folder is captured by value because the reader outlives this call. No value means that
    // the file is missing or cannot be opened; an empty file gives an empty list.
    return [folder](const std::string& name) -> std::optional<std::vector<std::string>> {
        auto file = platform::regularFileIn(folder.string() + "/", name);
        if (!file)
            return std::nullopt;
        platform::DosTextReader reader;
        if (reader.open(*file) != 0)
            return std::nullopt;
        std::vector<std::string> lines;
        std::string line;
        // One line past the bound is enough for the reading to refuse it.
        while (lines.size() <= kMostLinesRead && reader.readLine(line, kLongestLine))
            lines.push_back(line);
        reader.close();
        return lines;
    };
}

int verifyMadePicture(const fs::path& jobFolder, const fs::path& picture) {
    std::ifstream job(jobFolder / "job");
    std::string line, batchLine;
    while (std::getline(job, line)) {
        // The five characters cut off are "line=" itself.
        if (line.starts_with("line="))
            batchLine = line.substr(5);
    }
    AskedSettings asked = askedSettings(batchLine, folderLineReader(jobFolder / "in"));
    auto problems = madePictureProblems(readPictureParameters(picture), asked);
    if (problems.empty())
        return 0;
    std::string text;
    for (const auto& problem : problems)
        text += (text.empty() ? "" : "; ") + problem;
    std::cout << text << "\n";
    return 1;
}

}  // namespace render
