// quindola's questions: three cleared screens asking for the start view, the
// target view and the number of steps.
#pragma once

#include <optional>

#include "platform/line_console.h"
#include "quindola/zoom_sequence.h"

namespace quindola {

// Reads one number after a prompt: empty and blank lines are skipped (the
// wait goes on on the next line), the rest of the answer's line is dropped.
// Throws RunTimeError 106 for an answer that is not a number, and ends
// the run with status 100 at the end of the input.
double readNumber(platform::LineConsole& console);

// Reads one line for a number: nothing when it holds none (an empty
// answer), else as readNumber.
std::optional<double> readNumberOrNothing(platform::LineConsole& console);

// Asks every question in order and fills the start view, the target view and steps.
void runDialogue(platform::LineConsole& console, ZoomRun& run);

}  // namespace quindola
