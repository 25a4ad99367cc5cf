/*
 * Asks for the numbers of a zoom and stores them straight into the ZoomRun. The questions go
 * through readNumber, which repeats readNumberOrNothing until a line holds a number. The values
 * are stored as read, with no range check here.
 */
#include "quindola/dialogue.h"

#include <limits>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "quindola/number_input.h"

namespace quindola {
namespace {

// The status of a run whose input ended while a number was awaited: DOS's
// read error, as nothing more could be read.
constexpr int kInputEndedStatus = platform::dos_error::kDiskReadError;

void askCorners(platform::LineConsole& console, Corners& corners) {
    // Each prompt is paired with a pointer to its field, so an answer lands in the caller's
    // Corners at once.
    for (auto [prompt, corner] : {std::pair{"X1= ", &corners.x1}, std::pair{"X2= ", &corners.x2},
                                  std::pair{"Y1= ", &corners.y1}, std::pair{"Y2= ", &corners.y2}}) {
        console.write(prompt);
        *corner = readNumber(console);
    }
}

}  // namespace

std::optional<double> readNumberOrNothing(platform::LineConsole& console) {
    // The whole line is read: what follows the number is dropped with it.
    std::optional<std::string> line = console.readLine(std::numeric_limits<std::size_t>::max());
    // This call must not return, since the line is dereferenced right after it.
    if (!line) {
        console.endRunAtEndOfInput("quindola: input ended while a number was expected",
                                   kInputEndedStatus);
    }
    LineNumber found = numberInLine(*line);
    switch (found.kind) {
        case LineNumber::Kind::NoNumber:
            return std::nullopt;
        case LineNumber::Kind::Number:
            return found.value;
        case LineNumber::Kind::FormatError:
            break;
    }
    // Only a format error gets here; the offending text is converted from code page 437 for the
    // message.
    throw platform::RunTimeError{
        platform::dos_error::kInvalidNumericFormat,
        "\"" + platform::cp437::toTerminal(found.run) + "\" is not a number"};
}

double readNumber(platform::LineConsole& console) {
    for (;;) {
        // Tests whether a number is present, not its value, so an answer of 0 is accepted. After a
        // blank line the prompt is not written again.
        if (std::optional<double> number = readNumberOrNothing(console))
            return *number;
    }
}

void runDialogue(platform::LineConsole& console, ZoomRun& run) {
    console.clearScreen();
    console.writeLine("Enter the starting coordinates");
    askCorners(console, run.start);
    console.clearScreen();
    console.writeLine("Enter the target coordinates");
    askCorners(console, run.target);
    console.clearScreen();
    console.write("Enter the number of steps ");
    run.steps = readNumber(console);
}

}  // namespace quindola
