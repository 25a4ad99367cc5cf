// The one way a program runs: main hands its body to runProgram, which starts
// the terminal's handling, runs the body and turns every way it ends into an
// exit status, always in the same order:
//   1. the body's own objects end as it unwinds (a console writes out its
//      last text, a file being written is closed or discarded);
//   2. the terminal is put back (the full screen's end, or the line modes);
//   3. a report, if any, goes to stderr as one line;
//   4. the status is returned.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

struct ProgramShell {
    std::string_view name;  // starts the report of an unexpected failure ("korvane: ...")
    void (*begin)();        // takes over the terminal
    void (*end)();          // puts it back; safe to call more than once
};

// The shell of the line programs (tessarom, quindola): break signals on, the
// terminal's modes put back at the end.
ProgramShell lineProgramShell(std::string_view name);

// Runs `body` and answers its status: the body's return value, a ProgramExit's
// status, a RunTimeError's number (with its report), or 1 for any other
// exception ("name: what").
int runProgram(const ProgramShell& shell, const std::function<int()>& body);

}  // namespace platform
