// korvane's main flow: screen set-up, the command line, the title bar and
// the stages in their fixed order, and the finish with its exit status.
#pragma once

#include <string>
#include <vector>

#include "korvane/run_state.h"

namespace korvane {

// Environment variable that fixes the random draw (for tests of the rare remark).
inline constexpr const char* kFixedDrawVariable = "KORVANE_RANDOM_DRAW";

// Runs korvane on the command-line parameters (argv[1..]). Every end leaves
// by a platform::ProgramExit (orderly ends, Ctrl-Break) or a
// platform::RunTimeError (a failed file operation).
[[noreturn]] void runMainFlow(RunState& state, const std::vector<std::string>& parameters);

// Copies the parameters into the run state: the count as given, the first 11
// kept in the table, each cut to 15 characters.
void captureParameters(RunState& state, const std::vector<std::string>& parameters);

// The title bar on row 1, white on blue.
void drawTitleBar();

// Shows the two-line message window of the run state's message lines at row 13.
void showMessageLines(const RunState& state);

}  // namespace korvane
