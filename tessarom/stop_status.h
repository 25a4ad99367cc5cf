// The exit status of every stop before a batch file is written: a refused
// word of the command line, a question the input left unanswered, no PAR
// file, the overwrite question answered No.
#pragma once

namespace tessarom {

inline constexpr int kStopStatus = 99;

}  // namespace tessarom
