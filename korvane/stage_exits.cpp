/*
 * Ends the run by exception when a file operation failed, and reads an answer key as one unit.
 */
#include "korvane/stage_exits.h"

#include <string>

#include "korvane/console.h"
#include "platform/program_exit.h"

namespace korvane {

void checkFileOperation(int dosError, std::string_view action, std::string_view fileName) {
    if (dosError == 0)
        return;
    // "Open" and "X.PAR" join to "Open X.PAR".
    std::string what(action);
    what += ' ';
    what += fileName;
    throw platform::RunTimeError{dosError, what};
}

char readAnswerKey() {
    char key = readKeyCode();
    if (key == 0)
        readKeyCode();  // the scan code belongs to this key
    return key;
}

}  // namespace korvane
