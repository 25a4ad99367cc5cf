// The batch files that tessarom and korvane write for real PAR files, run in a
// Windows command interpreter (Wine's cmd.exe) with stub programs: every call
// and its command line byte for byte, "&" and "^" (written for cmd.exe as
// "^&" and "^^") never split or lost, "%%"
// read as "%", and the done-list call only after level 0. Other error levels
// are left to the DOS runs: Wine's cmd reads them differently after CALL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtimes/batch_runs.h"
#include "runtimes/runtime_harness.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/piped_run.h"
#include "support/plain_machine.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::copyFixture;
using testsupport::expectedCalls;
using testsupport::filesIn;
using testsupport::readByCmd;
using testsupport::runInWineCmd;

constexpr std::size_t kWholeTail = 8191;

TEST(TessaromInCmd, EveryCallReachesFractintAsWritten) {
    ScratchDir folder;
    copyFixture("par/fml_9712.par", "fml_9712.par");
    ScratchDir::write("SSTOOLS.INI", "[TESSAROM]\r\nINTERPRETER=CMD\r\n");
    auto made = testsupport::runPiped(TESSAROM_BIN, {"-o+", "FML_9712.PAR", "VIDEO=SF5"}, "",
                                      fs::current_path().string(), testsupport::kPlainMachine);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> expected = readByCmd(
        expectedCalls(ScratchDir::read("FML_9712.BAT"), "FRACTINT", "FRACTINT", kWholeTail));
    ASSERT_GT(expected.size(), 100u);
    const auto before = filesIn(fs::current_path());

    auto run = runInWineCmd(fs::current_path(), "FML_9712.BAT");
    EXPECT_EQ(run.calls, expected) << run.errors;
    EXPECT_EQ(run.errors.find("Can't recognize"), std::string::npos) << run.errors;
    // The one entry with "&" reaches Fractint whole.
    EXPECT_EQ(std::count_if(run.calls.begin(), run.calls.end(),
                            [](const std::string& call) {
                                return call.find("/B&WBUTTERFLIES ") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(filesIn(fs::current_path()), before);
}

TEST(KorvaneInCmd, DoneListCallsAlternateWithFractintCalls) {
    ScratchDir folder;
    copyFixture("par/fml_9712.par", "fml_9712.par");
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\nINTERPRETER=CMD\r\n");
    auto made = testsupport::runPiped(KORVANE_BIN, {"/A", "fml_9712.par", "RUN.BAT"}, "",
                                      fs::current_path().string());
    ASSERT_EQ(made.status, 0) << made.out;
    const std::string batch = ScratchDir::read("RUN.BAT");
    const auto fractint = readByCmd(expectedCalls(batch, "fractint", "FRACTINT", kWholeTail));
    const auto korvane = readByCmd(expectedCalls(batch, "korvane", "KORVANE", kWholeTail));
    ASSERT_NE(batch.find("korvane /D B^&WButterflies\r\n"), std::string::npos);
    ASSERT_EQ(fractint.size(), korvane.size());
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < fractint.size(); ++i) {
        expected.push_back(fractint[i]);
        expected.push_back(korvane[i]);
    }
    const auto before = filesIn(fs::current_path());

    auto run = runInWineCmd(fs::current_path(), "RUN.BAT");
    EXPECT_EQ(run.calls, expected) << run.errors;
    EXPECT_EQ(run.errors.find("Can't recognize"), std::string::npos) << run.errors;
    EXPECT_EQ(filesIn(fs::current_path()), before);
}

TEST(KorvaneInCmd, DoneListCallRunsOnlyAfterLevelZero) {
    using testsupport::DoneListLevels;
    ScratchDir folder;
    ScratchDir::write("levels.par", DoneListLevels::kPar);
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\nINTERPRETER=CMD\r\n");
    auto made = testsupport::runPiped(KORVANE_BIN, {"/A", "levels.par", "RUN.BAT"}, "",
                                      fs::current_path().string());
    ASSERT_EQ(made.status, 0) << made.out;

    auto run = runInWineCmd(fs::current_path(), "RUN.BAT",
                            {.levels = {{"FRACTINT", DoneListLevels::kFractintLevels}}});
    EXPECT_EQ(run.calls, DoneListLevels::expectedCalls()) << run.screen << run.errors;
}

}  // namespace
