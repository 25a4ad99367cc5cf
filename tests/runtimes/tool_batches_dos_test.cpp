// The batch files that tessarom and korvane write for real PAR files, run in
// DOS (DOSBox's COMMAND.COM) with stub programs: every call, its order and its
// command tail byte for byte, the error levels that stop a run, and no file
// that the batch did not mean to write.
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
using testsupport::runInDosBox;

constexpr std::size_t kDosTailLimit = 126;

// Without VIDEO= the video mode question is answered empty: %1 then.
testsupport::PipedResult tessarom(const std::vector<std::string>& args) {
    return testsupport::runPiped(TESSAROM_BIN, args, "\n", fs::current_path().string(),
                                 testsupport::kPlainMachine);
}

// The Fractint calls of NEWPARS.BAT's batch files, in the order it calls them.
std::vector<std::string> callsOfNewpars(std::size_t tailLimit, const std::string& videoMode = "") {
    std::vector<std::string> calls;
    const std::string newPars = ScratchDir::read("NEWPARS.BAT");
    for (const std::string& call : expectedCalls(newPars, "CALL", "", 1000)) {
        const std::string batName = call.substr(1, call.find(' ', 1) - 1);
        for (const std::string& one :
             expectedCalls(ScratchDir::read(batName), "FRACTINT", "FRACTINT", tailLimit, videoMode))
            calls.push_back(one);
    }
    return calls;
}

class TessaromInDos : public testing::Test {
  protected:
    void SetUp() override {
        for (std::string name : {"fehskens.par", "ckp375.par", "fml_9712.par", "diverse.par"})
            copyFixture("par/" + name, name);
    }
    ScratchDir folder_;
};

TEST_F(TessaromInDos, EveryCallReachesFractintAsWrittenAndNamesAnEntry) {
    ASSERT_EQ(tessarom({"-o+", "*.PAR"}).status, 0);
    const std::vector<std::string> expected = callsOfNewpars(kDosTailLimit, "SF5");
    ASSERT_GT(expected.size(), 300u);
    const auto before = filesIn(fs::current_path());

    testsupport::RuntimeSetup setup;
    setup.dosCall = true;  // NEWPARS.BAT CALLs the others
    auto run = runInDosBox(fs::current_path(), "NEWPARS.BAT SF5", setup);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.calls, expected);
    for (const std::string& call : run.calls) {
        // An entry Fractint can find, and a run that stays unattended.
        EXPECT_EQ(call.find(".PAR/ "), std::string::npos) << call;
        EXPECT_EQ(call.find(".PAR/{"), std::string::npos) << call;
        const std::string reference = call.substr(call.find(".PAR/") + 5);
        EXPECT_LE(reference.find(' '), 18u) << call;
        EXPECT_NE(call.find(" BATCH=YES SAVENAME="), std::string::npos) << call;
        EXPECT_EQ(call.find_first_of("<>|\""), std::string::npos) << call;
    }
    // DOS hands "&" over as it is: the entry is written for DOS.
    EXPECT_NE(
        std::find(run.calls.begin(), run.calls.end(),
                  "FRACTINT VIDEO=SF5 @FML_9712.PAR/B&WBUTTERFLIES BATCH=YES SAVENAME=B_WBUTTE"),
        run.calls.end());
    const std::vector<std::string> fehskens = {
        "FRACTINT VIDEO=SF5 @FEHSKENS.PAR/EIGHTWRAPPERMANDEL BATCH=YES SAVENAME=EIGHTWRA"};
    EXPECT_NE(std::find(run.calls.begin(), run.calls.end(), fehskens[0]), run.calls.end());
    EXPECT_EQ(filesIn(fs::current_path()), before);
}

TEST_F(TessaromInDos, ErrorLevelTwoStopsNewparsAndItsBatchFiles) {
    ASSERT_EQ(tessarom({"-o+", "*.PAR", "VIDEO=SF5"}).status, 0);
    const std::vector<std::string> all = callsOfNewpars(kDosTailLimit);
    // The third call is interrupted (level 2); level 1 before it lets the run go on.
    testsupport::RuntimeSetup setup;
    setup.levels = {{"FRACTINT", "1020"}};
    setup.dosCall = true;
    auto run = runInDosBox(fs::current_path(), "NEWPARS.BAT", setup);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.calls, std::vector<std::string>(all.begin(), all.begin() + 3));
}

TEST_F(TessaromInDos, WithoutAVideoModeNothingRuns) {
    ASSERT_EQ(tessarom({"-o+", "*.PAR"}).status, 0);
    for (const char* batch : {"NEWPARS.BAT", "CKP375.BAT"}) {
        auto run = runInDosBox(fs::current_path(), batch);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(run.calls.empty()) << batch;
        EXPECT_NE(
            run.screen.find("Please enter a video mode (e.g. SF5) as command line parameter."),
            std::string::npos)
            << run.screen;
    }
}

TEST_F(TessaromInDos, AStartupSetOf300CharactersReachesFractintWhole) {
    std::vector<std::string> words = {"MAXITER=32000", "SOUND=OFF"};
    for (char c : {'C', 'D', 'E', 'F'})
        words.push_back("COMMENT=" + std::string(60, c));
    std::vector<std::string> args = {"-o+", "CKP375.PAR", "VIDEO=SF5"};
    args.insert(args.end(), words.begin(), words.end());
    ASSERT_EQ(tessarom(args).status, 0);
    const std::vector<std::string> expected =
        expectedCalls(ScratchDir::read("CKP375.BAT"), "FRACTINT", "FRACTINT", kDosTailLimit);

    auto run = runInDosBox(fs::current_path(), "CKP375.BAT");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.calls, expected);
    ASSERT_FALSE(run.calls.empty());
    for (const std::string& call : run.calls) {
        // Nothing of the tail is cut: it ends with the picture's name.
        EXPECT_LE(call.size(), std::string("FRACTINT").size() + kDosTailLimit) << call;
        EXPECT_NE(call.find(" @CKP375.ARG BATCH=YES SAVENAME="), std::string::npos) << call;
    }
    // The command file beside the batch file holds every word whole.
    std::string commandFile = "; Fractint startup parameters of CKP375.BAT\r\n";
    for (const std::string& word : words)
        commandFile += word + "\r\n";
    EXPECT_EQ(ScratchDir::read("CKP375.ARG"), commandFile);
}

// FRACTINT.PAR and KORVANE.PAR beside the batch files: DOS looks in the
// current folder before the PATH, so a FRACTINT.BAT there would catch every
// FRACTINT line, itself included. The stub sits on its own drive (D:) on the
// PATH, as an installed Fractint does.
TEST(TessaromInDosBesideProgramNames, NewparsRendersEveryEntry) {
    ScratchDir folder;
    ScratchDir::write("FRACTINT.PAR", "Sample {\r\n  type=mandel\r\n}\r\n");
    ScratchDir::write("KORVANE.PAR", "Other {\r\n  type=julia\r\n}\r\n");
    ASSERT_EQ(tessarom({"-o+", "*.PAR", "VIDEO=SF5"}).status, 0);
    const std::vector<std::string> expected = callsOfNewpars(kDosTailLimit);
    ASSERT_EQ(expected.size(), 2u);

    testsupport::RuntimeSetup setup;
    setup.dosCall = true;  // NEWPARS.BAT CALLs the others
    auto run = runInDosBox(fs::current_path(), "NEWPARS.BAT", setup);
    ASSERT_EQ(run.status, 0) << "stopped: a batch file ran itself";
    EXPECT_EQ(run.calls, expected);
}

TEST(KorvaneInDos, DoneListCallsAlternateWithFractintCalls) {
    struct Case {
        const char* par;
        std::size_t entries;  // the entries korvane writes: its separators and repeats left out
    };
    for (const Case& c : {Case{"ckp375.par", 34}, Case{"fehskens.par", 14}}) {
        ScratchDir folder;
        copyFixture("par/" + std::string(c.par), c.par);
        ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
        auto made = testsupport::runPiped(KORVANE_BIN, {"/A", c.par, "RUN.BAT"}, "",
                                          fs::current_path().string());
        ASSERT_EQ(made.status, 0) << c.par << made.out;
        const std::string batch = ScratchDir::read("RUN.BAT");
        const auto fractint = expectedCalls(batch, "fractint", "FRACTINT", kDosTailLimit);
        const auto korvane = expectedCalls(batch, "korvane", "KORVANE", kDosTailLimit);
        ASSERT_EQ(fractint.size(), korvane.size());
        const auto before = filesIn(fs::current_path());

        auto run = runInDosBox(fs::current_path(), "RUN.BAT");
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < fractint.size(); ++i) {
            expected.push_back(fractint[i]);
            expected.push_back(korvane[i]);
        }
        EXPECT_EQ(run.calls, expected) << c.par;
        EXPECT_EQ(run.calls.size(), 2 * c.entries) << c.par;
        for (std::size_t i = 0; i < run.calls.size(); i += 2) {
            const std::string& call = run.calls[i];
            EXPECT_LE(call.size() - call.find(".par/") - 5, 18u) << call;
            EXPECT_EQ(call.find_first_of("<>|{\""), std::string::npos) << call;
        }
        EXPECT_EQ(filesIn(fs::current_path()), before) << c.par;
    }
}

TEST(KorvaneInDos, DoneListCallRunsOnlyAfterLevelZero) {
    using testsupport::DoneListLevels;
    ScratchDir folder;
    ScratchDir::write("levels.par", DoneListLevels::kPar);
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
    auto made = testsupport::runPiped(KORVANE_BIN, {"/A", "levels.par", "RUN.BAT"}, "",
                                      fs::current_path().string());
    ASSERT_EQ(made.status, 0) << made.out;

    auto run = runInDosBox(fs::current_path(), "RUN.BAT",
                           {.levels = {{"FRACTINT", DoneListLevels::kFractintLevels}}});
    EXPECT_EQ(run.calls, DoneListLevels::expectedCalls()) << run.screen << run.errors;
}

}  // namespace
