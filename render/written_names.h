// The words of a Fractint line that name a file (or folder) Fractint
// writes: a job may write only plain names in its own folder.
#pragma once

#include <string>
#include <vector>

namespace render {

// "" when every word that names a file Fractint writes (savename=,
// makepar=, makedoc=, lightname=, printfile=, autokeyname=, tempdir=,
// workdir=, in any letter case) names a plain file of the current folder;
// otherwise the reason, naming the word: "savename=..\X holds a path".
std::string writtenOutsideFolder(const std::vector<std::string>& words);

}  // namespace render
