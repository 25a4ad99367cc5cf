// tessarom without words, as a user meets it: the list of the PAR files here,
// the typed pattern, the second list, the overwrite question and the
// prompts, in a pseudo-terminal with typed keys, and the same run with its
// answers piped, whose transcript must read like the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/separator_line.h"
#include "support/terminal_session.h"
#include "support/windows_launch.h"

namespace {

using testsupport::Key;
using testsupport::TerminalSession;

std::string here() {
    return std::filesystem::current_path().string();
}

// A folder of PAR files, one of them with its batch file already written, and
// an SSTOOLS.INI with a [TESSAROM] section in a folder along the PATH.
void prepareFolder() {
    ScratchDir::write("3d3.par", testsupport::fixtureBytes("par/3d3.par"));
    ScratchDir::write("lgd-0003.par", testsupport::fixtureBytes("par/lgd-0003.par"));
    ScratchDir::write("mini.par", "Spiral { ; a small one\r\n reset type=mandel\r\n }\r\n");
    ScratchDir::write("3D3.BAT", "@rem written before\r\n");
    ScratchDir::write("pars.lst", "3d3\r\nmini \xFB\r\n\r\nnofile\r\n");
    std::filesystem::create_directory("fract");
    ScratchDir::write("fract/sstools.ini", "[Tessarom]\r\nsound=on ; beep along\r\n");
}

std::vector<std::pair<std::string, std::string>> environment() {
    return {{"PATH", here() + "/fract:/usr/bin:/bin"}};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        result.push_back(line);
    }
    return result;
}

using testsupport::kSeparatorLine;

// What the user sees from the SSTOOLS.INI values up to the video-mode
// question, with the line that answers the overwrite question.
std::vector<std::string> dialogue(const std::string& overwriteAnswer) {
    return {
        kSeparatorLine,
        "SSTOOLS.INI values:",
        "SOUND=ON",
        kSeparatorLine,
        "*.PAR files in current directory (\u221a when batchfile exists) :",
        "",
        "3D3 \u221a           LGD-0003        MINI",
        kSeparatorLine,
        "PAR file name (or wildcard)       : PARS.LST (indirect file)",
        kSeparatorLine,
        // The entries of an indirect file keep the names as the file writes them.
        "PARS.LST files in current directory (\u221a when batchfile exists) :",
        "",
        "3d3 \u221a           mini",
        kSeparatorLine,
        overwriteAnswer,
        "",
        "Other startup parms (optional)    : maxiter=500",
        "Code name for GIF files (optional): toolong",
        "Maximum length of the code name is 5 (plus optional 3 digits).",
        "Code name for GIF files (optional): wow",
        "Video mode (e.g. SF5) (optional)  : sf5",
    };
}

// The lines of a transcript or screen from the first separator on, as many
// as the expected dialogue has.
std::vector<std::string> dialoguePart(const std::vector<std::string>& all, std::size_t count) {
    auto first = std::find(all.begin(), all.end(), kSeparatorLine);
    if (static_cast<std::size_t>(all.end() - first) < count)
        return {first, all.end()};
    return {first, first + static_cast<long>(count)};
}

// The batch files: mini.BAT is new, with the answers in its Fractint line;
// 3D3.BAT is written again only when overwriting was allowed.
void expectBatchFiles(bool overwritten) {
    EXPECT_EQ(ScratchDir::read("3D3.BAT") == "@rem written before\r\n", !overwritten);
    EXPECT_FALSE(std::filesystem::exists("LGD-0003.BAT"));
    std::string mini = ScratchDir::read("mini.BAT");  // named as the list file writes it
    EXPECT_NE(mini.find("maxiter=500"), std::string::npos) << mini;
    EXPECT_NE(mini.find("SOUND=ON"), std::string::npos) << mini;
    EXPECT_NE(mini.find("VIDEO=SF5"), std::string::npos) << mini;
    // 3D3.PAR's three entries come first when it is written again.
    EXPECT_NE(mini.find(overwritten ? "SAVENAME=WOW004" : "SAVENAME=WOW001"), std::string::npos)
        << mini;
}

TEST(InteractiveRun, PipedAnswersGiveATranscriptThatReadsLikeTheScreen) {
    ScratchDir scratch;
    prepareFolder();
    // The overwrite key is one byte ("x" is passed over, "n" answers).
    auto result = testsupport::runPiped(
        TESSAROM_BIN, {}, "@pars.lst\nxnmaxiter=500\ntoolong\nwow\nsf5\n", here(), environment());
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    std::vector<std::string> transcript = lines(result.out);
    ASSERT_GT(transcript.size(), 3u);
    EXPECT_EQ(transcript[0], "");
    EXPECT_EQ(transcript[1], "Tessarom 3.0 generates batch files for Fractint PAR files.");
    // The screen's lines, but for the refusal of the code name: stderr has it.
    const std::string refusal = "Maximum length of the code name is 5 (plus optional 3 digits).";
    auto expected = dialogue("Existing batch files will NOT be overwritten.");
    expected.erase(std::find(expected.begin(), expected.end(), refusal));
    EXPECT_EQ(dialoguePart(transcript, expected.size()), expected);
    EXPECT_EQ(result.err, refusal + "\n");
    expectBatchFiles(false);
}

// The screen row of a question (the last row that begins with it). Waits and
// rows read the screen right-trimmed, so questions are given without their
// trailing blanks.
int rowOf(const TerminalSession& session, const std::string& question) {
    for (int row = 25; row >= 1; --row) {
        if (session.row(row).rfind(question, 0) == 0)
            return row;
    }
    return 0;
}

TEST(InteractiveRun, TypedAnswersOnTheScreen) {
    SKIP_UNDER_WINE(
        "Wine's console draws some 80-column rows of this dialogue on the terminal "
        "as 77 + 3 cells (measured on the separator rows)");
    ScratchDir scratch;
    prepareFolder();
    testsupport::SessionOptions options;
    options.workingDirectory = here();
    options.environment = environment();
    TerminalSession session(TESSAROM_BIN, options);

    ASSERT_TRUE(session.waitForText("PAR file name (or wildcard)       :"));
    EXPECT_EQ(session.cursor().first, 37);
    session.type("@pars.lst\r");
    ASSERT_TRUE(session.waitForText("Overwrite existing batch files ?"));
    // Cursor and function keys, digits and Enter are passed over (Up starts
    // with the byte of Esc, which would answer No); then Y answers.
    session.press(Key::Up);
    session.press(Key::F1);
    session.type("7\r");
    session.type("y");

    ASSERT_TRUE(session.waitForText("Other startup parms (optional)    :"));
    session.type("maxiter=500\r");
    ASSERT_TRUE(session.waitForText("Code name for GIF files (optional):"));
    session.type("toolong\r");
    ASSERT_TRUE(session.waitForText("Maximum length of the code name"));
    ASSERT_TRUE(session.waitUntil([&] {
        return rowOf(session, "Code name for GIF files (optional):") == session.cursor().second;
    }));
    session.type("wow\r");
    ASSERT_TRUE(session.waitForText("Video mode (e.g. SF5) (optional)  :"));
    session.type("sf5");
    ASSERT_TRUE(session.waitForText("Video mode (e.g. SF5) (optional)  : sf5"));

    // The whole dialogue fits on the screen: it reads as the piped transcript does.
    auto expected = dialogue("Existing batch files will be overwritten.");
    EXPECT_EQ(dialoguePart(lines(session.screenText()), expected.size()), expected);
    // Every answer begins in column 37.
    for (const char* question :
         {"PAR file name", "Other startup parms", "Code name for GIF", "Video mode"}) {
        int row = rowOf(session, question);
        ASSERT_GT(row, 0) << question;
        EXPECT_EQ(session.character(36, row), " ") << question;
        EXPECT_NE(session.character(37, row), " ") << question;
    }

    session.type("\r");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(session.terminalModesRestored());
    expectBatchFiles(true);
}

// One PAR file whose batch file exists: the beep, the question, and Esc
// ending the run with 99 on the question's line.
TEST(InteractiveRun, EscAtTheSingleFileQuestionStops) {
    SKIP_UNDER_WINE(
        "Wine's console takes a lone Esc typed on the terminal for the start of "
        "an escape sequence: it had not reached the program 13 s later");
    ScratchDir scratch;
    prepareFolder();
    testsupport::SessionOptions options;
    options.workingDirectory = here();
    options.environment = environment();
    TerminalSession session(TESSAROM_BIN, options);
    ASSERT_TRUE(session.waitForText("PAR file name (or wildcard)       :"));
    session.type("3d*\r");
    ASSERT_TRUE(session.waitForText("3D3.BAT does already exist! Overwrite ?"));
    EXPECT_NE(session.output().find('\a'), std::string::npos);
    session.press(Key::Esc);
    ASSERT_TRUE(session.waitForText("3D3.BAT does already exist! Overwrite ? No, don't!"))
        << session.screenText();
    EXPECT_EQ(session.waitForExit(), 99);
    EXPECT_TRUE(session.terminalModesRestored());
    EXPECT_EQ(ScratchDir::read("3D3.BAT"), "@rem written before\r\n");
    EXPECT_FALSE(std::filesystem::exists("NEWPARS.BAT"));
}

// Ctrl-C while the key question holds the terminal raw: status 255, the
// terminal's modes put back.
TEST(InteractiveRun, CtrlCAtTheKeyQuestionRestoresTheTerminal) {
    ScratchDir scratch;
    prepareFolder();
    testsupport::SessionOptions options;
    options.workingDirectory = here();
    options.environment = environment();
    TerminalSession session(TESSAROM_BIN, options);
    ASSERT_TRUE(session.waitForText("PAR file name (or wildcard)       :"));
    session.type("*\r");
    ASSERT_TRUE(session.waitForText("Overwrite existing batch files ?"));
    session.press(Key::CtrlC);
    EXPECT_EQ(session.waitForExit(), 255);
    EXPECT_TRUE(session.terminalModesRestored());
    EXPECT_FALSE(std::filesystem::exists("NEWPARS.BAT"));
}

// Piped answers that run out at any question end the run with 99, never a
// hang, and no batch file is written.
TEST(InteractiveRun, EndOfPipedAnswersStopsWith99AtEveryQuestion) {
    const std::vector<std::string> inputs = {
        "",                // the PAR file question
        "*\n",             // the overwrite key
        "*\ny",            // startup parameters
        "*\nyX=1\n",       // code name
        "*\nyX=1\nwow\n",  // video mode
    };
    for (const std::string& input : inputs) {
        ScratchDir scratch;
        prepareFolder();
        auto result = testsupport::runPiped(TESSAROM_BIN, {}, input, here(), environment());
        EXPECT_EQ(result.status, 99) << input << "\n" << result.out;
        EXPECT_NE(result.err.find("input ended"), std::string::npos) << input;
        EXPECT_FALSE(std::filesystem::exists("NEWPARS.BAT")) << input;
        EXPECT_EQ(result.out.back(), '\n') << input;
    }
}

}  // namespace
