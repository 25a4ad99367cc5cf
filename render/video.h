// The pictures as a movie: ffmpeg joins them, in the batch file's order,
// into an MP4 (H.264). A missing frame stops it before anything is written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/job_store.h"

namespace render {

// Makes `video` from the table's pictures at `rate` frames a second.
// Answers "" when it is made, else the reason it is not (the file is then
// neither made nor changed).
std::string makeVideo(const std::filesystem::path& collection, const std::filesystem::path& scratch,
                      const std::vector<JobRecord>& table, const std::filesystem::path& video,
                      int rate);

}  // namespace render
