// What the POSIX signal handlers (break_signals_posix.cpp) need of the
// terminal beside restore(). Both calls are safe inside a signal handler.
#pragma once

namespace platform::terminal {

// Before a stop (Ctrl-Z): puts the terminal back as restore() does. True
// when raw mode was on.
bool suspend();

// After the program is continued (fg): raw mode back when `rawMode` is true.
void resume(bool rawMode);

}  // namespace platform::terminal
