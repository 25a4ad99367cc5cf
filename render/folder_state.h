// Whether the collection can take the run's pictures: a folder that cannot
// be written and a full disk, in the runner's own words.
#pragma once

#include <filesystem>
#include <string>

namespace render {

// "" when `folder` can be written and its disk has room; otherwise why not:
// "cannot write in FOLDER: Read-only file system", "the disk of FOLDER is
// full".
std::string folderProblem(const std::filesystem::path& folder);

}  // namespace render
