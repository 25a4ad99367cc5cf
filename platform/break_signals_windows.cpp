// Ctrl-C and Ctrl-Break on Windows: a console control handler that shares
// the console's saved modes with its restore, so terminal_windows.cpp installs it.
#include "platform/break_signals.h"
#include "platform/terminal.h"

namespace platform::break_signals {

void install() {
    terminal::installBreakHandlers();
}

}  // namespace platform::break_signals
