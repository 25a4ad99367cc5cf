// The harness itself: small shell programs whose screen, colours, cursor,
// keys and exit status are known, read back the way the tool tests read them.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"
#include "support/terminal_session.h"

namespace {

using testsupport::Key;
using testsupport::TerminalSession;

TerminalSession shell(const std::string& script, testsupport::SessionOptions options = {}) {
    options.args = {"-c", script};
    return TerminalSession("/bin/sh", std::move(options));
}

TEST(TerminalSession, ReadsTextCursorAndStatus) {
    auto session = shell("printf 'first\\nsecond \\342\\224\\200x'; printf '\\033[5;10H'; exit 3");
    EXPECT_EQ(session.waitForExit(), 3);
    EXPECT_EQ(session.row(1), "first" + std::string(75, ' '));
    EXPECT_EQ(session.character(8, 2), "─");
    EXPECT_EQ(session.character(10, 2), " ");  // an empty cell reads as a blank
    EXPECT_EQ(session.screenText().substr(0, 18), "first\nsecond ─x\n");
    EXPECT_EQ(session.cursor(), std::make_pair(10, 5));
    EXPECT_NE(session.output().find("\033[5;10H"), std::string::npos);
    EXPECT_TRUE(session.terminalModesRestored());
}

// Each cell's colours map back to DOS attributes: ANSI red is DOS red (4),
// ANSI blue is DOS blue (1), bright ANSI colours are DOS 8..15, and the
// terminal's defaults count as light grey on black.
TEST(TerminalSession, AttributesAreDosColours) {
    auto session = shell(
        "printf 'd\\033[31;44mr\\033[0m\\033[93mY\\033[0m\\033[97;46mw\\033[0m\\033[7mv\\033[0m'");
    ASSERT_EQ(session.waitForExit(), 0);
    struct Case {
        int column;
        int attribute;
    };
    for (Case expected :
         {Case{1, 0x07}, Case{2, 0x14}, Case{3, 0x0E}, Case{4, 0x3F}, Case{5, 0x70}}) {
        EXPECT_EQ(session.attribute(expected.column, 1), expected.attribute)
            << "column " << expected.column;
    }
}

TEST(TerminalSession, KeysArriveAsAnXtermSendsThem) {
    auto session = shell("stty raw -echo; printf ready; head -c 36 | od -An -tx1 | tr -d ' \\n'");
    ASSERT_TRUE(session.waitForText("ready"));
    for (Key key :
         {Key::Up, Key::Down, Key::Home, Key::End, Key::PageUp, Key::PageDown, Key::F1, Key::F2,
          Key::F10, Key::Enter, Key::Esc, Key::Space, Key::Backspace, Key::CtrlC}) {
        session.press(key);
    }
    EXPECT_TRUE(session.waitForText(
        "1b5b411b5b421b5b481b5b461b5b357e1b5b367e1b4f501b4f511b5b32317e0d1b207f03"));
    EXPECT_EQ(session.waitForExit(), 0);
    // The program left the terminal raw: the harness must notice.
    EXPECT_FALSE(session.terminalModesRestored());
}

TEST(TerminalSession, CtrlCInterruptsAndWaitsTimeOut) {
    auto session = shell("printf ready; exec sleep 30");
    ASSERT_TRUE(session.waitForText("ready"));
    EXPECT_FALSE(session.waitForText("never shown", std::chrono::milliseconds(100)));
    EXPECT_EQ(session.waitForExit(std::chrono::milliseconds(100)), -1);
    session.press(Key::CtrlC);
    EXPECT_EQ(session.waitForExit(), 128 + 2);
}

TEST(TerminalSession, RunsInTheGivenFolderWithTheGivenEnvironmentAndSize) {
    ScratchDir scratch;
    std::string folder = std::filesystem::current_path().string();
    testsupport::SessionOptions options;
    options.workingDirectory = folder;
    options.environment = {{"GREETING", "hello there"}};
    options.rows = 10;
    options.columns = 40;
    auto session = shell("pwd; echo \"$GREETING $TERM\"; stty size", options);
    ASSERT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.row(1).substr(0, folder.size()), folder);
    EXPECT_EQ(session.screenText().substr(folder.size()),
              "\nhello there xterm-256color\n10 40" + std::string(7, '\n'));
}

TEST(PipedRun, FeedsInputAndCapturesBothOutputs) {
    ScratchDir scratch;
    std::string folder = std::filesystem::current_path().string();
    auto result = testsupport::runPiped("/bin/sh", {"-c", "cat; pwd; echo \"$X\" >&2; exit 4"},
                                        "abc\n", folder, {{"X", "set"}});
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.out, "abc\n" + folder + "\n");
    EXPECT_EQ(result.err, "set\n");
}

TEST(PipedRun, ProgramThatIgnoresItsInputOrDiesBySignal) {
    // Far more input than a pipe holds, never read: the run must still end.
    auto ignored =
        testsupport::runPiped("/bin/sh", {"-c", "exit 0"}, std::string(1 << 20, 'x'), "");
    EXPECT_EQ(ignored.status, 0);
    auto killed = testsupport::runPiped("/bin/sh", {"-c", "kill -TERM $$"}, "", "");
    EXPECT_EQ(killed.status, 128 + 15);
    auto missing = testsupport::runPiped("/nonexistent/program", {}, "", "");
    EXPECT_EQ(missing.status, 127);
}

}  // namespace
