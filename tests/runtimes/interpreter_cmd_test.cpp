// What a Windows command interpreter (Wine's cmd.exe) does with a batch line:
// the facts the batch writers build on, and the harness's own check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtimes/runtime_harness.h"
#include "support/scratch_dir.h"

namespace {

using testsupport::runInWineCmd;

TEST(CmdInterpreter, SplitsAtAmpersandDropsCaretAndHalvesPercentPairs) {
    ScratchDir scratch;
    ScratchDir::write("T.BAT",
                      "fractint batch=yes @A.PAR/B&korvane W\r\n"
                      "fractint B^^W 100%% x^y\r\n"
                      "korvane /D  two  blanks\r\n");
    auto run = runInWineCmd(std::filesystem::current_path(), "T.BAT");
    EXPECT_EQ(run.calls,
              (std::vector<std::string>{"FRACTINT batch=yes @A.PAR/B", "KORVANE W",
                                        "FRACTINT B^W 100% xy", "KORVANE /D  two  blanks"}))
        << run.errors;
}

TEST(CmdInterpreter, HandsOverLongTailsWhole) {
    ScratchDir scratch;
    const std::string tail = " " + std::string(300, 'x');
    ScratchDir::write("T.BAT", "fractint" + tail + "\r\n");
    auto run = runInWineCmd(std::filesystem::current_path(), "T.BAT");
    EXPECT_EQ(run.calls, std::vector<std::string>{"FRACTINT" + tail}) << run.errors;
}

}  // namespace
