// The check a job makes of the picture Fractint saved, before the picture
// moves into the collection: run by the job script as
// `fractint-render --verify-picture JOB_DIR PICTURE`, on whichever machine
// the job ran, from the job's own copies of its files.
#pragma once

#include <filesystem>
#include <string>

#include "render/batch_plan.h"

namespace render {

// The lines of the DOS-named text files in a folder (found in any letter case).
LineReader folderLineReader(const std::filesystem::path& folder);

// Prints what keeps the picture out ("; " between) and answers 1, or
// answers 0 when the picture is what the job's line asks.
int verifyMadePicture(const std::filesystem::path& jobFolder, const std::filesystem::path& picture);

}  // namespace render
