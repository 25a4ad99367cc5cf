// The break signals on a POSIX system. The handlers share the terminal's
// saved modes with its restore, so they are installed by terminal_posix.cpp.
#include "platform/break_signals.h"
#include "platform/terminal.h"

namespace platform::break_signals {

void install() {
    terminal::installBreakHandlers();
}

}  // namespace platform::break_signals
