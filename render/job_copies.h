// What of a collection may be copied into a job's folder. A job's folder
// is drive C: in DOS, searched first for a program: nothing DOS could run
// goes in, nor a file named like a program the lines call; and a link
// only when it leads to a file of the collection itself.
#pragma once

#include <filesystem>

namespace render {

// Whether `file`, found in `collection`, may be copied into a job. A batch
// file run whole (`wholeBatch`) needs its .BAT files; a line's job never.
bool mayEnterJob(const std::filesystem::path& collection, const std::filesystem::path& file,
                 bool wholeBatch);

}  // namespace render
