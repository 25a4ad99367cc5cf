// quindola's dialogue as a user sees it in a terminal: three cleared screens,
// the prompts with the typed answers, an empty line that waits on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"
#include "support/terminal_session.h"
#include "support/windows_launch.h"
#include "worked_example.h"

namespace {

using testsupport::Key;
using testsupport::TerminalSession;

std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

TerminalSession startQuindola() {
    testsupport::SessionOptions options;
    options.workingDirectory = std::filesystem::current_path().string();
    return TerminalSession(QUINDOLA_BIN, options);
}

// Waits until the prompt stands alone on its row with the cursor after it.
void waitForPrompt(TerminalSession& session, int row, const std::string& prompt) {
    int column = static_cast<int>(prompt.size()) + 1;
    ASSERT_TRUE(session.waitUntil([&] {
        return session.row(row) == padded(prompt) &&
               session.cursor() == std::make_pair(column, row);
    })) << "waiting for \""
        << prompt << "\" on row " << row << ":\n"
        << session.screenText();
}

void answer(TerminalSession& session, int row, const std::string& prompt,
            const std::string& typed) {
    waitForPrompt(session, row, prompt);
    session.type(typed + "\r");
}

TEST(QuindolaScreen, DialogueOnThreeClearedScreens) {
    ScratchDir scratch;
    TerminalSession session = startQuindola();

    // Start view, with an empty line at X2: the cursor waits on the next
    // line and the prompt is not asked again.
    ASSERT_TRUE(session.waitForText("Enter the starting coordinates"));
    EXPECT_EQ(session.row(1), padded("Enter the starting coordinates"));
    answer(session, 2, "X1= ", "-2");
    answer(session, 3, "X2= ", "");
    ASSERT_TRUE(session.waitUntil([&] { return session.cursor() == std::make_pair(1, 4); }));
    EXPECT_EQ(session.row(4), padded(""));
    session.type("1\r");
    answer(session, 5, "Y1= ", "-1.5");
    waitForPrompt(session, 6, "Y2= ");
    EXPECT_EQ(session.screenText().substr(0, 57),
              "Enter the starting coordinates\nX1= -2\nX2=\n1\nY1= -1.5\nY2=\n");
    session.type("1.5\r");

    // Target view on a cleared screen.
    ASSERT_TRUE(session.waitForText("Enter the target coordinates"));
    EXPECT_EQ(session.row(1), padded("Enter the target coordinates"));
    EXPECT_EQ(session.screenText().find("-1.5"), std::string::npos);
    answer(session, 2, "X1= ", "-1");
    answer(session, 3, "X2= ", "0");
    answer(session, 4, "Y1= ", "-0.5");
    answer(session, 5, "Y2= ", "0.5 and a remark");

    // Steps on a third cleared screen, which stays when the program ends.
    answer(session, 1, "Enter the number of steps ", "4");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.row(1), padded("Enter the number of steps 4"));
    EXPECT_EQ(session.screenText().find("coordinates"), std::string::npos);
    EXPECT_TRUE(session.terminalModesRestored());
    EXPECT_EQ(ScratchDir::read("quindola.bat"), kWorkedExampleBatch);
}

TEST(QuindolaScreen, CtrlCEndsTheRunWithTheTerminalRestored) {
    ScratchDir scratch;
    TerminalSession session = startQuindola();
    answer(session, 2, "X1= ", "-2");
    waitForPrompt(session, 3, "X2= ");
    session.press(Key::CtrlC);
    EXPECT_EQ(session.waitForExit(), 255);
    EXPECT_TRUE(session.terminalModesRestored());
    EXPECT_EQ(ScratchDir::read("quindola.bat"), "");
}

// The end of the input (Ctrl-D) while a number is awaited: a last answer
// without its Enter still counts, the next prompt starts its own row, and the
// message stands on a row of its own below the prompt that waited.
TEST(QuindolaScreen, EndOfInputLeavesThePromptsOnTheirOwnRows) {
    SKIP_UNDER_WINE(
        "Ctrl-D ends the input of a Unix terminal only; a Windows console "
        "takes it as a character");
    ScratchDir scratch;
    TerminalSession session = startQuindola();
    waitForPrompt(session, 2, "X1= ");
    session.type("-2\x04\x04");
    EXPECT_EQ(session.waitForExit(), 100);
    EXPECT_EQ(session.row(2), padded("X1= -2"));
    EXPECT_EQ(session.row(3), padded("X2="));
    EXPECT_EQ(session.row(4), padded("quindola: input ended while a number was expected"));
    EXPECT_TRUE(session.terminalModesRestored());
    EXPECT_EQ(ScratchDir::read("quindola.bat"), "");
}
}  // namespace
