// Whether batch files that already exist are written again: asked once, by a
// single key, when some listed PAR file has a batch file and neither
// SSTOOLS.INI nor the option word has settled it.
#pragma once

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

// Sets state.overwrite; stops the run with status 99 when the user refuses and
// nothing would be left to write.
void decideOverwrite(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
