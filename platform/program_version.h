// `--version` and `--help`, the Unix-style words the programs know. No DOS
// user types them, so they change nothing of their DOS command lines: /?, ?
// and missing parameters still show the usage screens.
#pragma once

#include <string_view>

namespace platform {

// True when the first command-line argument is exactly "--version".
bool asksForVersion(int argc, const char* const* argv);

// True when the first command-line argument is exactly "--help".
bool asksForHelp(int argc, const char* const* argv);

// Prints "NAME VERSION" and a line end on stdout, touching nothing else.
// Returns the exit status: 0, or 1 (with a line on stderr) when stdout
// cannot be written.
int printVersion(std::string_view programName);

// Prints the usage text (plain ASCII lines, each ended by "\n") on stdout:
// no screen, no sound, no colour, no wait. The exit status as printVersion's.
int printHelp(std::string_view programName, std::string_view usageText);

}  // namespace platform
