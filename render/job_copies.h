// What of a collection may be copied into a job's folder. A job's folder
// is drive C: in DOS, searched first for a program: nothing DOS could run
// goes in, nor a file named like a program the lines call; and a link
// only when it leads to a file of the collection itself.
#pragma once

#include <filesystem>
#include <string>

namespace render {

// Why `file`, found in `collection`, may not be copied into a job ("a
// program DOS could run", "a link that leads out of the folder", ...), or ""
// when it may. A batch file run whole (`wholeBatch`) needs its .BAT files;
// a line's job never.
std::string keptOutOfJobs(const std::filesystem::path& collection,
                          const std::filesystem::path& file, bool wholeBatch);

}  // namespace render
