// After the writing phase: the batch files listed (through the command
// interpreter named by COMSPEC, or in the manner of DOS DIR when there is
// none) and the summary of the run.
#pragma once

#include <string>

#include "platform/line_console.h"
#include "run_state.h"

namespace tessarom {

// What DIR is asked to list: the indirect file's name in a run from one,
// else the pattern's name part + ".BAT" (M*.PAR gives M*.BAT).
std::string listingArgument(const RunState& state);

// Our own listing of the names matching `argument` in the current folder,
// in directory order, for a machine without COMSPEC.
void listLikeDir(platform::LineConsole& console, const std::string& argument);

void listBatchFiles(const RunState& state, platform::LineConsole& console);

void writeSummary(const RunState& state, platform::LineConsole& console);

}  // namespace tessarom
