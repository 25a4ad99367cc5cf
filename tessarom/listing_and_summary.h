// After the writing phase: the batch files listed (through the command
// interpreter named by COMSPEC, or in the manner of DOS DIR when there is
// none) and the summary of the run.
#pragma once

#include <string>
#include <string_view>

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

// What DIR is asked to list: the indirect file's name in a run from one,
// else the pattern's name part + ".BAT" (M*.PAR gives M*.BAT).
std::string listingArgument(const RunState& state);

// Our own listing of the names matching `argument` in the current folder,
// in directory order, for a machine without COMSPEC.
void listLikeDir(platform::LineConsole& console, const std::string& argument);

// True when the program's file name is that of a DOS or Windows command
// interpreter: COMMAND, CMD, 4DOS, 4NT, NDOS or TCC, with .COM, .EXE or
// nothing after it, in any letter case.
bool isDosCommandInterpreter(std::string_view path);

// Lists the written batch files: through COMSPEC's command interpreter when it
// names one, else in the manner of DIR.
void listBatchFiles(const RunState& state, platform::LineConsole& console);

void writeSummary(const RunState& state, platform::LineConsole& console);

}  // namespace tessarom
