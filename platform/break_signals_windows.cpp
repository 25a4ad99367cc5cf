// Ctrl-C and Ctrl-Break in a Windows console: a console control handler
// (it runs on a thread of its own) puts the console back and ends the run
// with status 255, as on DOS.
#include <windows.h>

#include "platform/break_signals.h"
#include "platform/terminal.h"

namespace platform::break_signals {
namespace {

BOOL WINAPI onControlEvent(DWORD event) {
    terminal::restore();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        ExitProcess(255);
    return FALSE;  // closing the window, logging off: the system ends the run
}

}  // namespace

void install() {
    terminal::saveModes();
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

// Windows has no job control: a run is never stopped and continued.
bool runCanBeStopped() {
    return false;
}

bool takeContinuedAfterStop() {
    return false;
}

}  // namespace platform::break_signals
