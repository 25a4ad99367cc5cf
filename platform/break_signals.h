// Ctrl-C and the signals that end a run: each puts the terminal back first.
#pragma once

namespace platform::break_signals {

// Remembers the terminal's modes and installs the handlers that put them back.
// Ctrl-C (SIGINT; Ctrl-C and Ctrl-Break in a Windows console) ends the run
// with status 255, as Ctrl-Break does on DOS. Every other signal that ends a
// program (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1 ...) ends it as
// the signal does, after the restore; a signal the caller ignores (nohup, a
// background job) stays ignored. Ctrl-Z (SIGTSTP) restores the terminal
// before the stop and puts the program's modes back after fg. SIGXFSZ is
// ignored: a file-size limit makes the write fail.
void install();

// True where the shell can stop a run and continue it (Ctrl-Z, then fg).
bool runCanBeStopped();

// True once after the program was stopped (Ctrl-Z) and continued: the page
// must be drawn whole again.
bool takeContinuedAfterStop();

}  // namespace platform::break_signals
