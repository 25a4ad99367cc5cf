// The command line: [option word] [PAR file pattern] [settings words].
// The usage screen, the option word -o[+|-] and the settings words VIDEO=,
// CODENAME= and further Fractint startup parameters.
#pragma once

#include <string>
#include <vector>

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

// The blank-separated words of the command line: arguments that hold blanks
// are split there, as DOS hands a program its command tail.
std::vector<std::string> commandLineWords(int argc, const char* const* argv);

void showUsage(platform::LineConsole& console);

// The usage screen's lines as plain text (--help).
std::string usageText();

// "/?" or "?" as word 1: the usage screen and the stop with status 99.
void checkUsageRequest(const RunState& state, platform::LineConsole& console);

// A word holding a control character (a line end, say) would end up inside a
// batch line: the run stops with 99 before any file is written.
void refuseControlCharacters(const RunState& state, platform::LineConsole& console);

// Sets optionCount, overwrite and overwriteGiven; an option that does not
// begin with O shows the usage screen and stops with status 99.
void examineOptionWord(RunState& state, platform::LineConsole& console);

// VIDEO=, CODENAME= (checked; a bad one stops with status 99) and every other
// word appended to startupParms with one blank after it.
void takeSettingsWords(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
