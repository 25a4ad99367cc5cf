// What DOS's COMMAND.COM (DOSBox's shell) does with a batch line: the facts
// the batch writers build on, and the harness's own check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtimes/runtime_harness.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

using testsupport::runInDosBox;

TEST(DosInterpreter, HandsTheCommandTailOverAsWrittenWithPercentPairsHalved) {
    ScratchDir scratch;
    ScratchDir::write("T.BAT",
                      "fractint batch=yes @A.PAR/B&W^X 100%%\r\n"
                      "fractint  two  blanks\r\n"
                      "korvane /D B&W^X\r\n");
    auto run = runInDosBox(std::filesystem::current_path(), "T.BAT");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The ampersand and caret stay in the tail and do not split or escape anything; of the
    // characters written, only the doubled percent sign changes.
    EXPECT_EQ(run.calls, (std::vector<std::string>{"FRACTINT batch=yes @A.PAR/B&W^X 100%",
                                                   "FRACTINT  two  blanks", "KORVANE /D B&W^X"}));
}

TEST(DosInterpreter, DropsEveryCharacterOfTheTailPast126) {
    ScratchDir scratch;
    // The blank after the program's name counts as part of the tail: 131 characters are written,
    // and the 126 that arrive are that blank and 125 of the x's.
    const std::string tail = " " + std::string(130, 'x');
    ScratchDir::write("T.BAT", "fractint" + tail + "\r\n");
    auto run = runInDosBox(std::filesystem::current_path(), "T.BAT");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.calls, std::vector<std::string>{"FRACTINT" + tail.substr(0, 126)});
}

TEST(DosInterpreter, ErrorLevelTwoAndAboveStopsAGuardedBatch) {
    ScratchDir scratch;
    ScratchDir::write("T.BAT",
                      "fractint 1\r\nif errorlevel 2 goto end\r\n"
                      "fractint 2\r\nif errorlevel 2 goto end\r\n"
                      "fractint 3\r\n:end\r\n");
    // Each digit is the exit level of one call. The first fractint ends with 1, below 2, so the
    // batch goes on; the second ends with 2, and the goto skips the third.
    auto run = runInDosBox(std::filesystem::current_path(), "T.BAT",
                           {.levels = {{"FRACTINT", "12"}}, .extraTools = {}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.calls, (std::vector<std::string>{"FRACTINT 1", "FRACTINT 2"}));
    // The run may leave nothing beside the batch file: stubs, log and output belong in other
    // folders.
    EXPECT_EQ(testsupport::filesIn(std::filesystem::current_path()),
              std::vector<std::string>{"T.BAT"});
}

}  // namespace
