// The overwrite question: asked once, by a single key without echo, when some
// listed PAR file has a batch file and nothing has settled the matter yet.
#include "tessarom/overwrite_decision.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_search.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/scratch_dir.h"
#include "tessarom/prompts.h"

namespace {

using tessarom::RunState;

// A list as the PAR file list step leaves it: base names, the batch mark on
// those whose batch file is in the scratch folder, blanks to 16 characters.
RunState listedState(const std::vector<std::string>& parNames,
                     const std::vector<std::string>& batchFiles) {
    RunState state;
    state.words = {"*.PAR"};
    for (const std::string& bat : batchFiles)
        ScratchDir::write(bat, "@echo off\r\n");
    for (const std::string& name : parNames) {
        bool exists = platform::dosEntryExists(name + ".BAT");
        std::string entry = name + (exists ? " \xFB" : "");
        entry.resize(16, ' ');
        state.parList[static_cast<std::size_t>(state.parCount)] = entry;
        ++state.parCount;
        if (exists)
            ++state.existCount;
    }
    return state;
}

struct OverwriteCase {
    const char* name;
    std::vector<std::string> parNames;
    std::vector<std::string> batchFiles;
    bool overwriteGiven;
    std::string keys;
    std::string transcript;
    std::optional<int> stop;
    bool overwrite;
};

class OverwriteQuestion : public testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteQuestion, AnswersAndStops) {
    const OverwriteCase& c = GetParam();
    ScratchDir scratch;
    RunState state = listedState(c.parNames, c.batchFiles);
    state.overwriteGiven = c.overwriteGiven;
    ConsoleCapture capture(c.keys);
    std::optional<int> stop =
        capture.run([&](platform::LineConsole& console) { decideOverwrite(state, console); });
    // What is said; the stop's own line comes last, on stderr.
    EXPECT_EQ(capture.transcript() + capture.errors(), c.transcript);
    EXPECT_EQ(stop, c.stop);
    EXPECT_EQ(state.overwrite, c.overwrite);
}

const std::string kSingleQuestion = "MANDEL.BAT does already exist! Overwrite ? ";

INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteQuestion,
    testing::Values(
        OverwriteCase{"OneFileYes",
                      {"MANDEL"},
                      {"MANDEL.BAT"},
                      false,
                      "y",
                      "MANDEL.BAT will be overwritten.\n\n",
                      std::nullopt,
                      true},
        OverwriteCase{"OneFileEsc",
                      {"MANDEL"},
                      {"MANDEL.BAT"},
                      false,
                      "\x1b",
                      kSingleQuestion + "No, don't!\n",
                      99,
                      false},
        OverwriteCase{"OneFileNo",
                      {"MANDEL"},
                      {"mandel.bat"},
                      false,
                      "N",
                      kSingleQuestion + "No, don't!\n",
                      99,
                      false},
        // Digits, Enter, line feed and blank change nothing; the question waits.
        OverwriteCase{"OtherKeysIgnored",
                      {"MANDEL"},
                      {"MANDEL.BAT"},
                      false,
                      "7\r\n xY",
                      "MANDEL.BAT will be overwritten.\n\n",
                      std::nullopt,
                      true},
        OverwriteCase{"SeveralSomeExistNo",
                      {"ALPHA", "BETA", "GAMMA"},
                      {"BETA.BAT"},
                      false,
                      "n",
                      "Existing batch files will NOT be overwritten.\n\n",
                      std::nullopt,
                      false},
        OverwriteCase{"SeveralAllExistEsc",
                      {"ALPHA", "BETA"},
                      {"ALPHA.BAT", "BETA.BAT"},
                      false,
                      "\x1b",
                      "Existing batch files will NOT be overwritten.\nAll batch files exist.\n",
                      99,
                      false},
        OverwriteCase{"SeveralYes",
                      {"ALPHA", "BETA"},
                      {"ALPHA.BAT", "BETA.BAT"},
                      false,
                      "Y",
                      "Existing batch files will be overwritten.\n\n",
                      std::nullopt,
                      true},
        // Settled by SSTOOLS.INI or the option word: no question, no key read.
        OverwriteCase{"GivenAsOff", {"MANDEL"}, {"MANDEL.BAT"}, true, "y", "", std::nullopt, false},
        OverwriteCase{
            "NoBatchFileExists", {"ALPHA", "BETA"}, {}, false, "y", "", std::nullopt, false}),
    testsupport::CaseName());

TEST(OverwriteDecision, GivenOverwriteOnStaysOnWithoutQuestion) {
    ScratchDir scratch;
    RunState state = listedState({"MANDEL"}, {"MANDEL.BAT"});
    state.overwriteGiven = true;
    state.overwrite = true;
    ConsoleCapture capture("n");
    EXPECT_EQ(capture.run([&](auto& console) { decideOverwrite(state, console); }), std::nullopt);
    EXPECT_EQ(capture.transcript(), "");
    EXPECT_TRUE(state.overwrite);
}

// A batch "file" that cannot be opened (here a folder of that name) is not
// asked about, and overwriting stays off.
TEST(OverwriteDecision, OneBatchFileThatCannotBeOpenedIsNotAskedAbout) {
    ScratchDir scratch;
    std::filesystem::create_directory("MANDEL.BAT");
    RunState state = listedState({"MANDEL"}, {});
    ASSERT_EQ(state.existCount, 1);
    ConsoleCapture capture("y");
    EXPECT_EQ(capture.run([&](auto& console) { decideOverwrite(state, console); }), std::nullopt);
    EXPECT_EQ(capture.transcript(), "");
    EXPECT_FALSE(state.overwrite);
    EXPECT_EQ(state.batFileName.str(), "MANDEL.BAT");
}

// The key is one byte of the input: what follows it is the next answer.
TEST(OverwriteDecision, KeyTakesOneByteAndLeavesTheRestForTheNextQuestion) {
    ScratchDir scratch;
    RunState state = listedState({"MANDEL"}, {"MANDEL.BAT"});
    ConsoleCapture capture("ysf5\n");
    capture.run([&](auto& console) {
        decideOverwrite(state, console);
        tessarom::askVideoMode(state, console);
    });
    EXPECT_EQ(capture.transcript(),
              "MANDEL.BAT will be overwritten.\n\nVideo mode (e.g. SF5) (optional)  : sf5\n");
    EXPECT_EQ(state.videoMode.str(), "SF5");
}

TEST(OverwriteDecision, EndOfInputAtTheQuestionStopsWith99) {
    ScratchDir scratch;
    RunState state = listedState({"ALPHA", "BETA"}, {"ALPHA.BAT"});
    ConsoleCapture capture("x");
    EXPECT_EQ(capture.run([&](auto& console) { decideOverwrite(state, console); }), 99);
    EXPECT_EQ(capture.transcript(), "Overwrite existing batch files ?    \n");
    EXPECT_NE(capture.errors().find("input ended"), std::string::npos);
    EXPECT_FALSE(state.overwrite);
}

}  // namespace
