// The ways a program ends from deep inside a stage. They are thrown, caught by
// the program shell (program_shell.h), which restores the terminal and returns
// the status: no exit() call can skip the terminal restore.
#pragma once

#include <string>

namespace platform {

// An orderly end with an exit status (a "!" key, a missing file, the usage screen).
struct ProgramExit {
    int status;
};

// A failed file operation, an unreadable number, a division by zero or an
// overflow: reported as "Runtime error NNN" plus what failed, with NNN as status.
struct RunTimeError {
    int number;
    std::string what;
};

// "Runtime error 002: cannot open KORVANE.DUN (file not found)".
std::string runtimeErrorReport(const RunTimeError& error);

// Writes the report as one line to stderr.
void printRuntimeError(const RunTimeError& error);

}  // namespace platform
