// The scan and the closing window as a user sees them in a terminal: boxes,
// texts, colours, the question window and its answer keys, the cursor at the
// end and the terminal's modes put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"
#include "support/terminal_session.h"
#include "support/windows_launch.h"

namespace {

namespace fs = std::filesystem;
using testsupport::SessionOptions;
using testsupport::TerminalSession;

// Columns `from` to `to` of a row, as UTF-8.
std::string cells(const TerminalSession& screen, int row, int from, int to) {
    // Both ends count, so `from` equal to `to` reads one cell. A cell may take several bytes, as
    // the frame characters do, so the result can be longer than the number of columns.
    std::string text;
    for (int column = from; column <= to; ++column)
        text += screen.character(column, row);
    return text;
}

// Checks the characters as one string, then the colour of each cell on its own, so a colour
// failure names its column. One byte of `text` stands for one column, so pass only ASCII.
void expectText(const TerminalSession& screen, int column, int row, int attribute,
                const std::string& text) {
    // The last column is included, hence the -1: the 16 characters of "Batch to RUN.BAT" from
    // column 32 fill columns 32 to 47.
    EXPECT_EQ(cells(screen, row, column, column + static_cast<int>(text.size()) - 1), text)
        << "row " << row;
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
        EXPECT_EQ(screen.attribute(column + i, row), attribute) << "column " << column + i;
}

TEST(KorvaneScanScreen, AsksEveryEntryInItsWindowAndClosesWithTheResult) {
    SKIP_UNDER_WINE(
        "Wine's console writes cells in the console's current text colour as the "
        "terminal's default colours (ESC[m) and drops the background of the next cell");
    // Declared before the terminal session and so destroyed after it.
    ScratchDir folder;
    testsupport::copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("sstools.ini", "[KORVANE]\r\nASK=YES\r\n");
    SessionOptions options;
    options.args = {"3d3.par", "run.bat"};
    options.workingDirectory = fs::current_path().string();
    options.environment = {{"KORVANE_RANDOM_DRAW", "100"}};
    TerminalSession screen(KORVANE_BIN, options);

    // The cell checks below read the screen as it is at that moment, so the question has to be up
    // first.
    ASSERT_TRUE(screen.waitForText("Add SAH001 to batch Y/N?")) << screen.screenText();

    // The files box: double top and bottom, single sides, light blue frame.
    EXPECT_EQ(screen.character(28, 3), "\u2552");
    EXPECT_EQ(screen.character(52, 3), "\u2555");
    EXPECT_EQ(screen.character(28, 6), "\u2558");
    EXPECT_EQ(screen.character(28, 4), "\u2502");
    EXPECT_EQ(screen.attribute(28, 3), 9);
    expectText(screen, 30, 4, 27, "Parameters in 3D3.PAR");
    expectText(screen, 32, 5, 27, "Batch to RUN.BAT");

    // The entry box in magenta with the current name in yellow.
    EXPECT_EQ(screen.character(18, 9), "\u250C");
    EXPECT_EQ(screen.character(62, 11), "\u2518");
    EXPECT_EQ(screen.attribute(18, 9), 93);
    // An empty cell beside the frame: the box's fill has an attribute of its own, apart from the
    // frame (93) and the text (94).
    EXPECT_EQ(screen.attribute(19, 10), 95);
    expectText(screen, 27, 10, 94, "Current Parameter : sah001");

    // The question window: single frame light blue on blue, texts white on
    // blue, its shadow dark grey on black.
    EXPECT_EQ(screen.character(19, 13), "\u250C");
    EXPECT_EQ(screen.character(61, 16), "\u2518");
    // Attributes are background * 16 + foreground: 25 is 1 * 16 + 9, light blue on blue, and 31
    // below is 1 * 16 + 15, white on blue.
    EXPECT_EQ(screen.attribute(19, 13), 25);
    EXPECT_EQ(screen.attribute(20, 14), 23);
    expectText(screen, 22, 14, 31, "You specified /ASK, so I'm asking! :");
    expectText(screen, 28, 15, 31, "Add SAH001 to batch Y/N?");
    // The shadow lies one column right of the frame's edge at 61 and one row below its bottom at
    // 16.
    EXPECT_EQ(screen.attribute(62, 14), 8);
    EXPECT_EQ(screen.attribute(30, 17), 8);

    // Each key waits for its own question. Small and capital letters are both tried, and the "n"
    // is what keeps sah002 out of the batch file below.
    screen.type("y");
    ASSERT_TRUE(screen.waitForText("Add SAH002 to batch Y/N?")) << screen.screenText();
    expectText(screen, 27, 10, 94, "Current Parameter : sah002");
    screen.type("n");
    ASSERT_TRUE(screen.waitForText("Add SAH003 to batch Y/N?"));
    screen.type("Y");

    ASSERT_TRUE(screen.waitForText("RUN.BAT succesfully written!")) << screen.screenText();
    EXPECT_EQ(screen.waitForExit(), 0);
    // The closing window: double frame, line 1 white on blue, line 2 black on grey.
    EXPECT_EQ(screen.character(23, 11), "\u2554");
    EXPECT_EQ(screen.attribute(23, 11), 25);
    expectText(screen, 26, 13, 31, "RUN.BAT succesfully written!");
    expectText(screen, 27, 15, 112, " Thanks for using Korvane! ");
    // The entry box used this row during the scan; its text must be gone once the closing window
    // is up.
    EXPECT_EQ(screen.row(10).find("Current Parameter"), std::string::npos);
    EXPECT_EQ(screen.cursor(), std::make_pair(1, 20));
    EXPECT_TRUE(screen.terminalModesRestored());

    EXPECT_EQ(ScratchDir::read("run.bat"),
              "fractint batch=yes @3d3.par/sah001\r\nfractint batch=yes @3d3.par/sah003\r\n");
}

TEST(KorvaneScanScreen, LeftOutEntriesAreNamedAboveTheClosingWindow) {
    ScratchDir folder;
    ScratchDir::write("sstools.ini", "[KORVANE]\r\n");
    ScratchDir::write("names.par", "ok {\r\n}\r\nA>B {\r\n}\r\n");
    SessionOptions options;
    options.args = {"names.par", "run.bat"};
    options.workingDirectory = fs::current_path().string();
    options.environment = {{"KORVANE_RANDOM_DRAW", "100"}};
    TerminalSession screen(KORVANE_BIN, options);
    // No key is typed in this test: without ASK in the settings the run has to reach its end
    // unaided, and a left-out entry still gives status 0.
    EXPECT_EQ(screen.waitForExit(), 0);
    const std::string first = "1 entry left out: < > | \" or a control code in the name:";
    const int column = 40 - static_cast<int>(first.size()) / 2;
    expectText(screen, column, 4, 79, first);
    // Integer division puts the three characters in columns 39 to 41, around the middle column 40.
    expectText(screen, 40 - 3 / 2, 5, 79, "A>B");
    EXPECT_TRUE(screen.waitForText("RUN.BAT succesfully written!"));
    EXPECT_EQ(ScratchDir::read("run.bat"), "fractint batch=yes @names.par/ok\r\n");
}

TEST(KorvaneScanScreen, DoneListQuestionNamesThePictureThatWasFound) {
    SKIP_UNDER_WINE(
        "Wine's console writes cells in the console's current text colour as the "
        "terminal's default colours (ESC[m) and drops the background of the next cell");
    struct Case {
        bool pictureThere;
        std::string line1, line2;
    };
    const Case cases[] = {
        {true, "Entry SAH002 found in KORVANE.DUN and ",
         "SAH002.GIF exists; batch this entry Y/N?"},
        {false, "Entry SAH002 found in KORVANE.DUN", "batch this entry Y/N?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        // Made anew in each round, so the picture of the first case is not there for the second.
        ScratchDir folder;
        testsupport::copyFixture("par/3d3.par", "3d3.par");
        // A fixed save name must not stand in for the picture's name.
        ScratchDir::write("sstools.ini", "[KORVANE]\r\nCHKDUN=Y\r\nSAVENAME=fixed\r\n");
        // The mixed case is deliberate: the entry must still be found and shown as SAH002.
        ScratchDir::write("korvane.dun", "Sah002=Sah002\r\n");
        if (c.pictureThere)
            ScratchDir::write("sah002.gif", testsupport::wholeGif());
        SessionOptions options;
        options.args = {"3d3.par", "run.bat"};
        options.workingDirectory = fs::current_path().string();
        options.environment = {{"KORVANE_RANDOM_DRAW", "100"}};
        TerminalSession screen(KORVANE_BIN, options);
        // The second case's text is also the tail of the first's, so this wait can't tell them
        // apart. The columns can: alone it starts at 40 - 10 = 30, as a tail at 39.
        ASSERT_TRUE(screen.waitForText(c.line2)) << screen.screenText();
        // The trailing blank of the first case counts in the centring: 38 characters start at
        // column 21, the 33 of the second case at 24.
        expectText(screen, 40 - static_cast<int>(c.line1.size()) / 2, 14, 31, c.line1);
        expectText(screen, 40 - static_cast<int>(c.line2.size()) / 2, 15, 31, c.line2);
        // One answer is enough, as only sah002 is in the done list; sah001 and sah003 are batched
        // without a question.
        screen.type("n");
        EXPECT_EQ(screen.waitForExit(), 0);
        EXPECT_EQ(ScratchDir::read("run.bat"),
                  "fractint batch=yes @3d3.par/sah001 SAVENAME=FIXED\r\n"
                  "fractint batch=yes @3d3.par/sah003 SAVENAME=FIXED\r\n");
    }
}

}  // namespace
