/*
 * Ends a run by throwing, so control does not come back from finishRun, nor from
 * checkFileOperation when the DOS error is not zero.
 */
#include "korvane/run_end.h"

#include <string>

#include "korvane/console.h"
#include "korvane/palette.h"
#include "platform/program_exit.h"

namespace korvane {

void finishRun(int status) {
    // Colours and cursor come first, as nothing after the throw runs.
    setTextColour(colour::kLightGrey);
    setBackgroundColour(colour::kBlack);
    setCursor(1, 20);
    throw platform::ProgramExit{status};
}

void checkFileOperation(int dosError, std::string_view action, std::string_view fileName) {
    if (dosError == 0)
        return;
    std::string what(action);
    what += ' ';
    what += fileName;
    throw platform::RunTimeError{dosError, what};
}

}  // namespace korvane
