// The batch file named on the command line must not be one of korvane's own
// inputs: writing it would replace the parameter file, the done list or the
// settings file, or make a file named like an option typed last, or like a
// program that the batch lines call (FRACTINT, KORVANE).
#pragma once

#include <optional>
#include <string>

#include "korvane/run_state.h"

namespace korvane {

// Why the batch file name is refused ("RUN.PAR is the parameter file"), or
// nothing when it may be written.
std::optional<std::string> refusedBatchName(const RunState& state);

}  // namespace korvane
