// The writing phase: a batch file for every PAR file of the run whose batch
// file is missing or may be overwritten, and NEWPARS.BAT, which calls every
// batch file written, when more than one PAR file was found.
#pragma once

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

void writeBatchFiles(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
