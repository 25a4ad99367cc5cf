// The PAR file list: the PAR file pattern (wildcards or "@" and an
// indirect file) from the command line or typed, turned into the sorted list
// of PAR files with the batch mark on those whose batch file exists.
#pragma once

#include <string>
#include <string_view>

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

// Sets parSpec, indirect and indirectName from the command line or the typed
// answer, then builds and shows the list. Stops with status 99 on a bad
// pattern, when nothing is found, or when nothing may be written.
void getParFilePattern(RunState& state, platform::LineConsole& console);

// Rebuilds parList, parCount and existCount from `spec` and shows the list.
void buildAndShowParList(RunState& state, platform::LineConsole& console, std::string_view spec,
                         bool showAlways);

}  // namespace tessarom
