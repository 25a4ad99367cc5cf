// Runs command lines where the written batch files run: DOS (DOSBox's own
// COMMAND.COM) and a Windows command interpreter (Wine's cmd.exe), headless,
// with stub programs in place of Fractint and korvane that log how they were
// called. Link the CMake target `runtime_harness`; mark the tests with
// runtime_tests(TARGET dos|cmd) so they get the `slow` label (and, for cmd,
// the Wine prefix).
//
//   ScratchDir scratch;                        // the folder the batch runs in
//   ... write X.BAT (e.g. by running tessarom there) ...
//   BatchRun run = runInDosBox(std::filesystem::current_path(), "X.BAT",
//                              {.levels = {{"FRACTINT", "002"}}});
//   EXPECT_EQ(run.calls, std::vector<std::string>{"FRACTINT batch=yes ...", ...});
//
// Each call line is the stub's name followed by its command tail exactly as
// the interpreter handed it over (the DOS tail starts with its blank).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct RuntimeSetup {
    // Exit levels per stub (FRACTINT, KORVANE): the digit at position N is the
    // level of the stub's call N (from 0); the last digit holds for later calls.
    std::map<std::string, std::string> levels{};
    // More programs for the tools folder (on the PATH), e.g. a real korvane.exe.
    std::vector<std::filesystem::path> extraTools{};
    // Only a stop for a run that hangs: a loaded machine runs Wine and DOSBox
    // several times slower (a run of 300 program starts, 30 s idle, took 110 s
    // on a loaded 2-core machine).
    int timeoutSeconds = 600;
    // DOS only: run the command line as CALL in the first shell instead of
    // through a second COMMAND.COM. DOSBox's COMMAND /C stops at the end of the
    // first batch file that a CALL starts, so a batch that CALLs others
    // (NEWPARS.BAT) needs this; the screen output is not captured then.
    bool dosCall = false;
};

struct BatchRun {
    int status;                      // the runner's: 0, or 124 when the run was stopped
    std::string screen;              // what the command wrote to its screen
    std::string errors;              // the runner's (and cmd's) complaints
    std::vector<std::string> calls;  // the stubs' log, one line per call, without CR LF
};

// Runs `commandLine` in DOSBox with `folder` as C: and current drive (give it
// a scratch folder: it changes in place).
BatchRun runInDosBox(const std::filesystem::path& folder, const std::string& commandLine,
                     const RuntimeSetup& setup = {});

// Runs `cmd /c commandLine` under Wine in `folder`. Runs must not overlap
// (runtime_tests(... cmd) sees to that).
BatchRun runInWineCmd(const std::filesystem::path& folder, const std::string& commandLine,
                      const RuntimeSetup& setup = {});

}  // namespace testsupport
