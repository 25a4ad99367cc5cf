// The terminal's modes, their restore on every way out (the break signals
// call restore() too), and writing to the terminal.
#pragma once

#include <string>

namespace platform::terminal {

bool stdinIsTerminal();

// Writes all bytes to stdout, going on after interruptions; a terminal that
// is gone leaves nowhere to report a failure, so none is reported.
void writeToStdout(const std::string& bytes);
bool stdoutIsTerminal();
bool stderrIsTerminal();

// The screen: where a full-screen program draws and where the restore
// sequence goes; stdout unless drawOnControllingTerminal() took the
// controlling terminal (the console) instead, for when stdout is a file but
// the keys come from a terminal. That answers false when there is none.
bool drawOnControllingTerminal();
int screen();  // its file descriptor
void writeToScreen(const std::string& bytes);
bool screenIsTerminal();

// Remembers the terminal's modes (and a console's cursor and colours), so
// that restore() can put them back; once, at the run's start
// (break_signals::install calls it). On Windows stderr is made binary there
// too, so that its lines end in "\n" alone.
void saveModes();

// Bytes written to the screen when it is restored (colours off, cursor shown).
// Only used while the screen is a terminal.
void setRestoreSequence(const std::string& sequence);

// Raw input: no echo, no line editing, keys as they come. Ctrl-C stays a
// signal when `keepSignals` is true, else it arrives as the byte 3.
void enterRawMode(bool keepSignals);
void leaveRawMode();

// Puts back the saved modes and writes the restore sequence; safe to call
// twice, and from a signal handler.
void restore();

}  // namespace platform::terminal
