// `--version`, the one Unix-style word the programs know. No DOS user types
// it, so it changes nothing of their DOS command lines: /?, ? and missing
// parameters still show the usage screens.
#pragma once

#include <string_view>

namespace platform {

// True when the first command-line argument is exactly "--version".
bool asksForVersion(int argc, const char* const* argv);

// Prints "NAME VERSION" and a line end on stdout, touching nothing else.
// Returns the exit status: 0, or 1 (with a line on stderr) when stdout
// cannot be written.
int printVersion(std::string_view programName);

}  // namespace platform
