// The terminal's modes and their restore on every way out: normal ends,
// Ctrl-C (Ctrl-Break, status 255), the signals that end a program, and Ctrl-Z.
#pragma once

#include <string>

namespace platform::terminal {

bool stdinIsTerminal();

// Writes all bytes to stdout, going on after interruptions; a terminal that
// is gone leaves nowhere to report a failure, so none is reported.
void writeToStdout(const std::string& bytes);
bool stdoutIsTerminal();

// The screen: where a full-screen program draws and where the restore
// sequence goes. stdout unless drawOn names another descriptor (the
// controlling terminal, when stdout is a file but the keys come from a
// terminal).
void drawOn(int fileDescriptor);
int screen();
void writeToScreen(const std::string& bytes);
bool screenIsTerminal();

// Remembers the terminal's modes and installs the handlers that put them back.
// SIGINT ends the run with status 255, as Ctrl-Break does on DOS; every other
// signal that ends a program (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
// SIGUSR1 ...) ends it as the signal does, after the restore. Ctrl-Z (SIGTSTP)
// restores the terminal before the stop and puts the program's modes back
// after fg. SIGXFSZ is ignored: a file-size limit makes the write fail.
void installBreakHandlers();

// True once after the program was stopped (Ctrl-Z) and continued: the page
// must be drawn whole again.
bool takeContinuedAfterStop();

// Bytes written to the screen when it is restored (colours off, cursor shown).
// Only used while the screen is a terminal.
void setRestoreSequence(const std::string& sequence);

// Raw input: no echo, no line editing, keys as they come. Ctrl-C stays a
// signal when `keepSignals` is true, else it arrives as the byte 3.
void enterRawMode(bool keepSignals);
void leaveRawMode();

// Puts back the saved modes and writes the restore sequence; safe to call twice.
void restore();

}  // namespace platform::terminal
