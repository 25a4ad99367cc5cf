// The files that many of a run's groups share (the collection's PAR files,
// SSTOOLS.INI, its formula, map, IFS and L-system files, which every job
// gets a copy of) go to each other machine once per run, not in every
// group: each such file is kept once in the base folder, and each member
// that had a copy lists it in its base.list ("NAME<TAB>BASE-FILE"), from
// which render-group puts the copy back before the member runs.
#pragma once

#include <filesystem>

namespace render {

// Moves every file that two or more members of the groups in `groups`
// hold byte for byte alike (whatever name each gives it) into `base`.
// Answers the number of files kept there.
int moveSharedIntoBase(const std::filesystem::path& groups, const std::filesystem::path& base);

}  // namespace render
