// Ctrl-C and the signals that end a run: each puts the terminal back first.
#pragma once

namespace platform::break_signals {

// Remembers the terminal's modes and installs the handlers that put them back.
// SIGINT ends the run with status 255, as Ctrl-Break does on DOS; SIGTERM,
// SIGHUP and SIGQUIT (Ctrl-\) end it as the signal does, after the restore.
void install();

}  // namespace platform::break_signals
