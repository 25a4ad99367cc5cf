// A job folder made ready for a native renderer. DOS finds a file in any
// letter case; a renderer on a Unix disk finds only the name it is given.
// So the job's copies get the names that its line, its command files and
// its PAR entry write (`@STRANGE.PAR/DR_STRANGE` finds STRANGE.PAR even when
// the collection holds strange.par). For Fractint's Unix port the job also
// gets the port's words for its line and lower-cased copies of its PAR and
// command files (see xfractint.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace render {

// The file names, without their folders, that the words name: `@FILE` (with
// or without an entry), the files of map=, filename=, formulafile=, ifsfile=,
// lfile=, parmfile= (Fractint's extension added when there is none) and of
// colors=@FILE.
std::vector<std::string> namedFiles(const std::vector<std::string>& words);

// Fits the job folder (its `job` file and its copies in in/) to a native
// renderer; `unixPort` for Fractint's Unix port. A job that runs a whole
// batch file is left as it is.
void fitJobForNative(const std::filesystem::path& jobFolder, bool unixPort);

}  // namespace render
