// The run of `quindola @FILE/ENTRY`: a zoom into a PAR file entry, written
// as the frames' PAR file quindola.par (one entry per frame) and
// quindola.bat (one line per frame, which calls the frame's entry by name).
#pragma once

#include "quindola/command_line.h"

namespace quindola {

// The frames' name when /N gives none: every frame needs a name, as its
// entry's and its picture's.
inline constexpr std::string_view kDefaultFrameName = "FRAME";

// One whole run. Ends normally with both files written and the command that
// renders them into a video printed; every other end throws
// platform::RunTimeError (or ProgramExit at the end of the input), and leaves
// both files as they were.
void runEntryZoom(const ZoomOptions& options);

}  // namespace quindola
