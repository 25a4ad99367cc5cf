// The batch files that tessarom and korvane write for real PAR files, run in a
// Windows command interpreter (Wine's cmd.exe) with stub programs: every call
// and its command line byte for byte, "&" and "^" never split or lost, "%%"
// read as "%". Error levels are left to the DOS runs: Wine's cmd reads them
// differently after CALL.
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
using testsupport::runInWineCmd;

constexpr std::size_t kWholeTail = 8191;

TEST(TessaromInCmd, EveryCallReachesFractintAsWritten) {
    ScratchDir folder;
    copyFixture("par/fml_9712.par", "fml_9712.par");
    auto made = testsupport::runPiped(TESSAROM_BIN, {"-o+", "FML_9712.PAR", "VIDEO=SF5"}, "",
                                      fs::current_path().string(), testsupport::kPlainMachine);
    ASSERT_EQ(made.status, 0) << made.out;
    const std::vector<std::string> expected =
        expectedCalls(ScratchDir::read("FML_9712.BAT"), "FRACTINT", "FRACTINT", kWholeTail);
    ASSERT_GT(expected.size(), 100u);
    const auto before = filesIn(fs::current_path());

    auto run = runInWineCmd(fs::current_path(), "FML_9712.BAT");
    EXPECT_EQ(run.calls, expected) << run.errors;
    EXPECT_EQ(run.errors.find("Can't recognize"), std::string::npos) << run.errors;
    for (const std::string& call : run.calls)
        EXPECT_EQ(call.find_first_of("&^"), std::string::npos) << call;
    EXPECT_EQ(filesIn(fs::current_path()), before);
}

TEST(KorvaneInCmd, DoneListCallsAlternateWithFractintCalls) {
    ScratchDir folder;
    copyFixture("par/fml_9712.par", "fml_9712.par");
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
    auto made = testsupport::runPiped(KORVANE_BIN, {"/A", "fml_9712.par", "RUN.BAT"}, "",
                                      fs::current_path().string());
    ASSERT_EQ(made.status, 0) << made.out;
    const std::string batch = ScratchDir::read("RUN.BAT");
    const auto fractint = expectedCalls(batch, "fractint", "FRACTINT", kWholeTail);
    const auto korvane = expectedCalls(batch, "korvane", "KORVANE", kWholeTail);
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

}  // namespace
