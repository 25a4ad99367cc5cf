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

// cmd says "Can't recognize" both for a program it cannot find and for one
// that Wine fails to start; the harness tells the second apart.
TEST(CmdInterpreter, AProgramThatFailsToStartIsToldApartFromAMissingOne) {
    ScratchDir scratch;
    ScratchDir::write("BROKEN.EXE", "not a program");
    ScratchDir::write("T.BAT", "broken one\r\nmissing two\r\nfractint three\r\n");
    testsupport::RuntimeSetup setup;
    setup.extraTools = {std::filesystem::absolute("BROKEN.EXE")};
    auto run = runInWineCmd(std::filesystem::current_path(), "T.BAT", setup);
    EXPECT_EQ(run.calls, std::vector<std::string>{"FRACTINT three"}) << run.errors;
    EXPECT_NE(run.errors.find("Can't recognize 'missing two'"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("(BROKEN.EXE lies in the tools folder: Wine failed to start it)"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("MISSING.EXE"), std::string::npos) << run.errors;
}

}  // namespace
