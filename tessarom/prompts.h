// The questions at the keyboard that fill in what SSTOOLS.INI and the command
// line left open: further startup parameters, the code name, the video mode.
// Every question is 36 characters long, so each answer begins in column 37.
#pragma once

#include <string>

#include "platform/line_console.h"
#include "tessarom/run_state.h"
#include "tessarom/stop_status.h"

namespace tessarom {

inline constexpr const char* kStartupQuestion = "Startup parameters (optional)     : ";
inline constexpr const char* kOtherStartupQuestion = "Other startup parms (optional)    : ";
inline constexpr const char* kCodeNameQuestion = "Code name for GIF files (optional): ";
inline constexpr const char* kVideoModeQuestion = "Video mode (e.g. SF5) (optional)  : ";

// Ends the run with status 99 because the input ended while an answer was
// awaited: the question's line is ended and one line says why on stderr.
[[noreturn]] void stopAtEndOfInput(platform::LineConsole& console);

// One answer line (at most 255 characters); at the end of the input the run
// stops as stopAtEndOfInput does.
std::string readAnswer(platform::LineConsole& console);

// Interactive runs only: appends the answer to the startup parameters.
void askStartupParameters(RunState& state, platform::LineConsole& console);

// Interactive runs without a code name only: asks until the code-name check
// accepts the answer (an empty answer is accepted at once).
void askCodeName(RunState& state, platform::LineConsole& console);

// Whenever no video mode is set: an empty answer leaves the mode to the batch
// file's first parameter ("%1"); any other answer is upper-cased as typed.
void askVideoMode(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
