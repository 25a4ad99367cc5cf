// The main sequence of tessarom: banner, settings, PAR file list, overwrite
// decision, questions, writing phase, listing and summary.
#pragma once

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

void writeBanner(platform::LineConsole& console);

// One whole run over `state` (its words already set). Ends normally after the
// summary; every earlier stop throws platform::ProgramExit with status 99.
void runTessarom(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
