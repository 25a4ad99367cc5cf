// korvane /MENU as its user meets it: the real program in a pseudo-terminal,
// real keys, files in a scratch folder, the batch file and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/scratch_dir.h"
#include "support/terminal_session.h"
#include "support/windows_launch.h"

namespace {

using testsupport::Key;
using testsupport::keyBytes;
using testsupport::TerminalSession;

const std::string kKorvane = KORVANE_BIN;

constexpr const char* kWineColours =
    "Wine's console writes cells in the console's current text colour as the terminal's "
    "default colours (ESC[m) and drops the background of the next cell";

constexpr int kListText = 23;       // light grey on blue
constexpr int kBarUntagged = 95;    // white on magenta
constexpr int kBarTagged = 63;      // white on cyan
constexpr int kUnusedListRow = 17;  // blue on blue
const std::string kTagMark = "\u00B7";

std::string entryName(int index) {
    return (index < 10 ? "Entry0" : "Entry") + std::to_string(index);
}

// A PAR file of `count` entries named Entry01, Entry02, ...
std::string generatedPar(int count) {
    std::string text = "; generated entries\r\n\r\n";
    for (int i = 1; i <= count; ++i) {
        text += entryName(i) + "            { ; comment " + std::to_string(i) + "\r\n";
        text += "  reset=1960 type=mandel\r\n  }\r\n\r\n";
    }
    return text;
}

std::string cells(const TerminalSession& session, int column, int row, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += session.character(column + i, row);
    return text;
}

struct Cell {
    std::string character;
    int attribute;
    bool operator==(const Cell&) const = default;
};
using Snapshot = std::vector<Cell>;  // 25 rows of 80 cells

Snapshot snapshot(const TerminalSession& session) {
    Snapshot cellsOfScreen;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            cellsOfScreen.push_back(
                {session.character(column, row), session.attribute(column, row)});
        }
    }
    return cellsOfScreen;
}

Cell& cellAt(Snapshot& screen, int column, int row) {
    return screen[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
}

// The program in a scratch folder that holds SSTOOLS.INI (an empty
// [KORVANE] section) and the PAR file; the batch file is RUN.BAT.
class MenuRun {
  public:
    MenuRun(const std::string& parName, const std::string& parContents) {
        ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
        ScratchDir::write(parName, parContents);
        testsupport::SessionOptions options;
        options.args = {"/MENU", parName, "RUN.BAT"};
        options.workingDirectory = std::filesystem::current_path().string();
        // A draw that never equals the number of parameters: the usual closing lines.
        options.environment = {{"KORVANE_RANDOM_DRAW", "50"}};
        session = std::make_unique<TerminalSession>(kKorvane, options);
    }

    TerminalSession& screen() { return *session; }
    void press(Key key) { session->press(key); }
    void type(std::string_view bytes) { session->type(bytes); }

    // The frame's shadow cell at the bottom right is the last cell drawn, so
    // once it stands the whole menu has arrived.
    bool menuShown() {
        return session->waitForText("< F1 for help! >") &&
               session->waitUntil([&] { return session->attribute(80, 25) == 8; });
    }

    // Rows 4 to 22 show the entries first..last (generated names) and the bar
    // stands on barRow.
    bool showsPage(int first, int last, int barRow) const {
        for (int row = 4; row <= 22; ++row) {
            int index = first + row - 4;
            std::string expected = index <= last ? entryName(index) : "";
            expected.resize(19, ' ');
            if (cells(*session, 5, row, 19) != expected)
                return false;
            int attribute = session->attribute(5, row);
            if (row == barRow) {
                if (attribute != kBarUntagged || session->attribute(77, row) != kBarUntagged)
                    return false;
            } else if (attribute != (index <= last ? kListText : kUnusedListRow)) {
                return false;
            }
        }
        return true;
    }

    // The help window's shadow corner at (60, 21) is the last cell it draws.
    bool helpShown() {
        return session->waitForText("< HELP! >") &&
               session->waitUntil([&] { return session->attribute(60, 21) == 8; });
    }

    // The display's shadow corner at (78, 21) is the last cell it draws.
    bool entryDisplayShown() {
        return session->waitForText("- Korvane 1.02 -- GWYNK -") &&
               session->waitUntil([&] { return session->attribute(78, 21) == 8; });
    }

    std::string batch() const { return ScratchDir::read("RUN.BAT"); }
    static bool batchExists() { return std::filesystem::exists("RUN.BAT"); }

    ScratchDir scratch;
    std::unique_ptr<TerminalSession> session;
};

// Waits until the pop-up of a tag press has come and gone again.
void tagPopUp(MenuRun& run, std::string_view text) {
    ASSERT_TRUE(run.screen().waitForText(text)) << run.screen().screenText();
    ASSERT_TRUE(run.screen().waitUntil(
        [&] { return run.screen().screenText().find(text) == std::string::npos; }));
}

struct PagingStep {
    std::string keys;  // bytes as the terminal sends them
    int first, last, barRow;
};

std::string bytes(Key key) {
    return std::string(keyBytes(key));
}

// The keys of the paging rules (MenuPaging.EachKeyShowsTheRightEntriesAndBar)
// as a terminal sends them, and the page drawn after each.
TEST(MenuScreen, PagingKeysFromTheTerminal) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    const std::string down = bytes(Key::Down), up = bytes(Key::Up), pgDn = bytes(Key::PageDown),
                      pgUp = bytes(Key::PageUp), home = bytes(Key::Home), end = bytes(Key::End);
    const std::string f3 = "\x1bOR";
    const PagingStep steps[] = {
        {"", 1, 19, 4},
        {pgDn, 1, 19, 22},
        {down, 2, 20, 22},
        {up, 2, 20, 21},
        {home, 1, 19, 4},
        {pgDn + pgDn + pgDn, 27, 45, 22},
        {end, 27, 45, 22},
        {pgUp + pgUp, 8, 26, 4},
        {up, 7, 25, 4},
        {pgUp, 1, 19, 4},
        // Ordinary characters with the codes of the extended keys act like them.
        {"Q", 1, 19, 22},
        {"P", 2, 20, 22},
        {"H", 2, 20, 21},
        {"O", 27, 45, 22},
        {"I", 27, 45, 4},
        {"G", 1, 19, 4},
        // After an unknown extended key every code is passed over until one of
        // the menu's keys arrives: "x" and the 0 of Down are dropped, its 80 acts.
        {f3 + "x" + down, 1, 19, 5},
        {"x" + down, 1, 19, 6},
    };
    MenuRun run("PAGES.PAR", generatedPar(45));
    ASSERT_TRUE(run.menuShown()) << run.screen().screenText();
    for (const PagingStep& step : steps) {
        run.type(step.keys);
        EXPECT_TRUE(run.screen().waitUntil([&] {
            return run.showsPage(step.first, step.last, step.barRow);
        })) << "expected "
            << step.first << ".." << step.last << " with the bar on row " << step.barRow << "\n"
            << run.screen().screenText();
    }
    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
}

TEST(MenuScreen, TaggingTwoEntriesAndF10WritesExactlyThose) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("MENU.PAR", generatedPar(5));
    ASSERT_TRUE(run.menuShown());
    run.press(Key::Down);
    ASSERT_TRUE(run.screen().waitUntil([&] { return run.showsPage(1, 5, 5); }));

    // The pop-up goes and leaves the screen as it was, with the tag mark and
    // the bar's tagged colour added.
    Snapshot expected = snapshot(run.screen());
    cellAt(expected, 4, 5) = {kTagMark, kBarTagged};
    for (int column = 5; column <= 77; ++column)
        cellAt(expected, column, 5).attribute = kBarTagged;
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");
    EXPECT_TRUE(run.screen().waitUntil([&] { return snapshot(run.screen()) == expected; }))
        << run.screen().screenText();

    // Off the tagged entry the mark stays and the bar is magenta again.
    run.press(Key::Down);
    run.press(Key::Down);
    ASSERT_TRUE(
        run.screen().waitUntil([&] { return run.screen().attribute(5, 7) == kBarUntagged; }));
    EXPECT_EQ(run.screen().character(4, 5), kTagMark);
    EXPECT_EQ(run.screen().attribute(4, 5), 31);
    EXPECT_EQ(run.screen().attribute(5, 5), kListText);

    // Tag, untag and tag again entry 4.
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");
    run.press(Key::Space);
    tagPopUp(run, " ... Won't be batched!! ... ");
    EXPECT_TRUE(
        run.screen().waitUntil([&] { return run.screen().attribute(5, 7) == kBarUntagged; }));
    EXPECT_EQ(run.screen().character(4, 7), " ");
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");

    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_EQ(run.batch(),
              "fractint batch=yes @MENU.PAR/Entry02\r\nfractint batch=yes @MENU.PAR/Entry04\r\n");
    EXPECT_TRUE(run.screen().terminalModesRestored());
}

// Every key of the list acts on the entry it names, told by the entries
// tagged and written (no colour read): the keys' codes as the program gets
// them, from a terminal or, for the Windows program, from its console.
TEST(MenuScreen, EveryListKeyActsOnTheEntryItNames) {
    MenuRun run("MENU.PAR", generatedPar(45));
    ASSERT_TRUE(run.screen().waitForText("< F1 for help! >"));
    auto tag = [&](std::initializer_list<Key> moves) {
        for (Key key : moves)
            run.press(key);
        run.press(Key::Space);
        tagPopUp(run, " ... To be batched ... ");
    };
    tag({});                          // Entry01
    tag({Key::PageDown, Key::Down});  // the page's last row, then one on: Entry20
    tag({Key::End});                  // Entry45
    tag({Key::PageUp, Key::Up});      // Entry45's page top (27), then 26
    tag({Key::Home, Key::Down});      // Entry02
    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    std::string expected;
    for (const char* name : {"Entry01", "Entry02", "Entry20", "Entry26", "Entry45"})
        expected += std::string("fractint batch=yes @MENU.PAR/") + name + "\r\n";
    EXPECT_EQ(run.batch(), expected);
}

TEST(MenuScreen, EscThenNComesBackOnPageOneWithTagsKept) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("MENU.PAR", generatedPar(45));
    ASSERT_TRUE(run.menuShown());
    run.press(Key::Down);
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");
    run.press(Key::PageDown);
    run.press(Key::PageDown);
    ASSERT_TRUE(run.screen().waitUntil([&] { return run.showsPage(20, 38, 22); }));

    run.press(Key::Esc);
    ASSERT_TRUE(run.screen().waitForText("Sure Y/n?"));
    EXPECT_EQ(cells(run.screen(), 5, 22, 9), "Sure Y/n?");
    EXPECT_EQ(run.screen().attribute(5, 22), 112);
    run.type("n");
    ASSERT_TRUE(run.screen().waitUntil([&] {
        return run.screen().character(4, 5) == kTagMark && run.showsPage(1, 19, 4);
    })) << run.screen().screenText();
    EXPECT_EQ(run.screen().screenText().find("Sure"), std::string::npos);

    // An extended key at the question counts as "no", and its scan code then
    // acts in the list shown anew: Down moves the bar to row 5.
    run.press(Key::PageDown);
    ASSERT_TRUE(run.screen().waitUntil([&] { return run.showsPage(1, 19, 22); }));
    run.press(Key::Esc);
    ASSERT_TRUE(run.screen().waitForText("Sure Y/n?"));
    run.press(Key::Down);
    ASSERT_TRUE(run.screen().waitUntil([&] {
        return run.screen().attribute(5, 5) == kBarTagged &&
               run.screen().attribute(5, 22) == kListText;
    })) << run.screen().screenText();
    EXPECT_EQ(run.screen().screenText().find("Sure"), std::string::npos);

    // The tag is still there: F10 writes it.
    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_EQ(run.batch(), "fractint batch=yes @MENU.PAR/Entry02\r\n");
}

TEST(MenuScreen, ConfirmedEscWritesNothing) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    struct Case {
        std::string answer;
        std::string line1, line2;
    };
    const Case cases[] = {
        {"\r", "No entrys written into RUN.BAT!", " Thanks (anyway) for using Korvane! "},
        {"y", "No entrys written into RUN.BAT!", " Thanks (anyway) for using Korvane! "},
        // "!" leaves as F10 does but without building the selection: the writer
        // finds no entry, although one is tagged.
        {"!", "No entrys written into RUN.BAT!", " Thanks for using Korvane! "},
    };
    for (const Case& confirmation : cases) {
        MenuRun run("MENU.PAR", generatedPar(3));
        ScratchDir::write("RUN.BAT", "old\r\n");
        ASSERT_TRUE(run.menuShown());
        run.press(Key::Space);
        tagPopUp(run, " ... To be batched ... ");
        run.press(Key::Esc);
        ASSERT_TRUE(run.screen().waitForText("Sure Y/n?"));
        run.type(confirmation.answer);
        EXPECT_EQ(run.screen().waitForExit(), 1) << confirmation.answer;
        EXPECT_EQ(run.batch(), "old\r\n") << confirmation.answer;
        EXPECT_EQ(cells(run.screen(), 40 - static_cast<int>(confirmation.line1.size()) / 2, 13,
                        static_cast<int>(confirmation.line1.size())),
                  confirmation.line1);
        EXPECT_EQ(cells(run.screen(), 40 - static_cast<int>(confirmation.line2.size()) / 2, 15,
                        static_cast<int>(confirmation.line2.size())),
                  confirmation.line2);
        EXPECT_EQ(run.screen().screenText().find("F1 for help"), std::string::npos);
        EXPECT_TRUE(run.screen().terminalModesRestored());
    }
}

TEST(MenuScreen, HelpWindowIsDrawnAndGoesWithoutATrace) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("MENU.PAR", generatedPar(5));
    ASSERT_TRUE(run.menuShown());
    run.press(Key::Down);
    ASSERT_TRUE(run.screen().waitUntil([&] { return run.showsPage(1, 5, 5); }));
    Snapshot before = snapshot(run.screen());

    run.press(Key::F1);
    ASSERT_TRUE(run.helpShown());
    EXPECT_EQ(cells(run.screen(), 27, 1, 9), "< HELP! >");
    EXPECT_EQ(run.screen().attribute(4, 1), 12);
    EXPECT_EQ(cells(run.screen(), 8, 3, 48), "Korvane 1.02 -- using menu (use commandline>!-))");
    EXPECT_EQ(cells(run.screen(), 7, 5, 2), "\u2191\u2193");
    EXPECT_EQ(cells(run.screen(), 7, 6, 47), "PgDn   ....  Jump one page forward (18 entries)");
    EXPECT_EQ(cells(run.screen(), 9, 17, 45), "entry is already to be batched.  The char '\u00B7'");
    EXPECT_EQ(run.screen().attribute(7, 14), kListText);

    // An extended key closes the help whole: the bar does not move.
    run.press(Key::Down);
    EXPECT_TRUE(run.screen().waitUntil([&] { return snapshot(run.screen()) == before; }))
        << run.screen().screenText();
    run.press(Key::Down);
    EXPECT_TRUE(run.screen().waitUntil([&] { return run.showsPage(1, 5, 6); }));
    run.press(Key::Esc);
    ASSERT_TRUE(run.screen().waitForText("Sure Y/n?"));
    run.type("Y");
    EXPECT_EQ(run.screen().waitForExit(), 1);
}

TEST(MenuScreen, EntryDisplayShowsTheEntryAndGoesWithoutATrace) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("lgd-0003.par", testsupport::fixtureBytes("par/lgd-0003.par"));
    ASSERT_TRUE(run.menuShown());
    EXPECT_EQ(cells(run.screen(), 5, 4, 19), "1.Read_This<F2>    ");
    EXPECT_EQ(cells(run.screen(), 25, 4, 54),
              "All images are (c)1996 Loren G. Dobert                ");
    Snapshot before = snapshot(run.screen());

    // The first entry has 17 lines: 13 are shown and the bottom frame turns
    // into down-pointing triangles.
    run.press(Key::Enter);
    ASSERT_TRUE(run.entryDisplayShown());
    EXPECT_EQ(cells(run.screen(), 5, 7, 15), "1.Read_This<F2>");
    EXPECT_EQ(cells(run.screen(), 28, 5, 25), "- Korvane 1.02 -- GWYNK -");
    EXPECT_EQ(cells(run.screen(), 5, 8, 50), "; No commercial use without permission (as usual).");
    EXPECT_EQ(cells(run.screen(), 5, 19, 25), "; Tell me what you think:");
    EXPECT_EQ(run.screen().attribute(5, 19), 63);
    std::string triangles;
    for (int i = 0; i < 72; ++i)
        triangles += "\u25BC";
    EXPECT_EQ(cells(run.screen(), 5, 20, 72), triangles);
    EXPECT_EQ(run.screen().attribute(5, 20), 62);
    EXPECT_EQ(run.screen().screenText().find("Reading data"), std::string::npos);

    run.type("x");
    EXPECT_TRUE(run.screen().waitUntil([&] { return snapshot(run.screen()) == before; }))
        << run.screen().screenText();

    // F2 opens it as well; the fifth entry closes on its 11th line, so the
    // bottom frame stays whole.
    for (int i = 0; i < 4; ++i)
        run.press(Key::Down);
    run.press(Key::F2);
    ASSERT_TRUE(run.entryDisplayShown());
    EXPECT_EQ(cells(run.screen(), 5, 7, 8), "LGDP0068");
    EXPECT_EQ(cells(run.screen(), 5, 17, 3), "  }");
    EXPECT_EQ(cells(run.screen(), 5, 18, 72), std::string(72, ' '));
    EXPECT_EQ(run.screen().character(5, 20), "\u2550");
    run.type("x");
    EXPECT_TRUE(
        run.screen().waitUntil([&] { return run.screen().attribute(5, 8) == kBarUntagged; }));
    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_FALSE(MenuRun::batchExists());
}

TEST(MenuScreen, ExtendedKeyAtTheEntryDisplayActsInTheList) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("MENU.PAR", generatedPar(5));
    ASSERT_TRUE(run.menuShown());
    run.press(Key::Down);
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");

    // Down closes the display and moves the bar.
    run.press(Key::Up);
    run.press(Key::Enter);
    ASSERT_TRUE(run.screen().waitForText("Entry01            { ; comment 1"));
    run.press(Key::Down);
    ASSERT_TRUE(run.screen().waitUntil([&] {
        return run.screen().screenText().find("GWYNK") == std::string::npos &&
               run.screen().attribute(5, 5) == kBarTagged;
    })) << run.screen().screenText();

    // F10 closes it and ends the menu with the selection built.
    run.press(Key::F2);
    ASSERT_TRUE(run.screen().waitForText("Entry02            { ; comment 2"));
    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_EQ(run.batch(), "fractint batch=yes @MENU.PAR/Entry02\r\n");
}

TEST(MenuScreen, TaggedEntryWithRedirectionInItsNameIsNotWritten) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    // The first entry of this file is named 1.Read_This<F2>: in a batch line
    // "<" and ">" would redirect, so the entry stays out and the user is told.
    MenuRun run("lgd-0003.par", testsupport::fixtureBytes("par/lgd-0003.par"));
    ASSERT_TRUE(run.menuShown());
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");
    run.press(Key::Down);
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");
    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_EQ(run.batch(), "fractint batch=yes @lgd-0003.par/LGDP0065\r\n");
    const std::string screen = run.screen().screenText();
    EXPECT_NE(screen.find("1 entry left out: < > | \" or a control code in the name:"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("1.Read_This<F2>"), std::string::npos) << screen;
}

TEST(MenuScreen, LongLinesStayInsideTheirFrames) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    const std::string comment(70, 'c');
    const std::string longBody = "  colors=" + std::string(70, 'x') + "}";  // "}" in column 80
    MenuRun run("LONG.PAR", "Wide               {" + comment + "\r\n" + longBody +
                                "\r\nNext               { ; not part of Wide\r\n}\r\n");
    ASSERT_TRUE(run.menuShown());
    // The description fills columns 25 to 78; the frame at column 79 stays.
    EXPECT_EQ(cells(run.screen(), 25, 4, 54), std::string(54, 'c'));
    EXPECT_EQ(run.screen().character(79, 4), "\u2588");
    EXPECT_EQ(run.screen().attribute(79, 4), 25);

    // The display ends with the line that holds "}", though the brace is cut off.
    run.press(Key::Enter);
    ASSERT_TRUE(run.entryDisplayShown());
    EXPECT_EQ(cells(run.screen(), 5, 8, 72), longBody.substr(0, 71) + "\u25BA");
    EXPECT_EQ(cells(run.screen(), 5, 9, 72), std::string(72, ' '));
    EXPECT_EQ(run.screen().character(5, 20), "\u2550");
    run.type("x");
    ASSERT_TRUE(
        run.screen().waitUntil([&] { return run.screen().attribute(5, 4) == kBarUntagged; }));
    run.press(Key::Esc);
    ASSERT_TRUE(run.screen().waitForText("Sure Y/n?"));
    run.press(Key::Enter);
    EXPECT_EQ(run.screen().waitForExit(), 1);
}

TEST(MenuScreen, CtrlCDuringAPopUpEndsWith255AndRestoresTheTerminal) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("MENU.PAR", generatedPar(3));
    ASSERT_TRUE(run.menuShown());
    run.press(Key::Space);
    ASSERT_TRUE(run.screen().waitForText(" ... To be batched ... "));
    run.press(Key::CtrlC);
    EXPECT_EQ(run.screen().waitForExit(), 255);
    EXPECT_TRUE(run.screen().terminalModesRestored());
    EXPECT_FALSE(MenuRun::batchExists());
}

TEST(MenuPiped, KeysFromAPipeTagAndWrite) {
    // Space tags the first entry, "P" moves down as the Down key does, and "D"
    // (the code of F10) writes the batch.
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
    ScratchDir::write("MENU.PAR", generatedPar(3));
    testsupport::PipedResult result = testsupport::runPiped(
        kKorvane, {"/MENU", "menu.par", "run.bat"}, " PP D", "", {{"KORVANE_RANDOM_DRAW", "50"}});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(ScratchDir::read("run.bat"),
              "fractint batch=yes @menu.par/Entry01\r\nfractint batch=yes @menu.par/Entry03\r\n");
    EXPECT_NE(result.out.find("RUN.BAT succesfully written!"), std::string::npos) << result.out;
}

TEST(MenuScreen, EmptyListIgnoresEntryKeys) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("EMPTY.PAR", "; no entry in here\r\n\r\n");
    ASSERT_TRUE(run.menuShown());
    ASSERT_TRUE(run.screen().waitForText("No entries found in EMPTY.PAR"));
    EXPECT_EQ(run.screen().attribute(5, 4), kBarUntagged);
    Snapshot before = snapshot(run.screen());

    for (Key key : {Key::Space, Key::Enter, Key::F2, Key::Down, Key::End, Key::PageDown, Key::Up,
                    Key::Home, Key::PageUp}) {
        run.press(key);
    }
    // The help window is the mark that every key before it has been handled.
    run.press(Key::F1);
    ASSERT_TRUE(run.screen().waitForText("< HELP! >"));
    run.type("x");
    EXPECT_TRUE(run.screen().waitUntil([&] { return snapshot(run.screen()) == before; }))
        << run.screen().screenText();

    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_FALSE(MenuRun::batchExists());
    EXPECT_NE(run.screen().screenText().find("No entrys written into RUN.BAT!"), std::string::npos);
}

TEST(MenuScreen, RealParFileOfHundredsOfEntries) {
    // The bar, the tags and the windows are told by their colours.
    SKIP_UNDER_WINE(kWineColours);
    MenuRun run("fml_9801.par", testsupport::fixtureBytes("par/fml_9801.par"));
    ASSERT_TRUE(run.menuShown());
    // 351 pictures that get a line (of 359 headers), 100 listed: the bottom frame says so.
    const std::string notice = "< Only the first 100 of 351 entries are listed >";
    EXPECT_EQ(cells(run.screen(), 41 - static_cast<int>(notice.size()) / 2, 24,
                    static_cast<int>(notice.size())),
              notice);
    EXPECT_EQ(cells(run.screen(), 5, 4, 19), "don't_know_yet     ");
    EXPECT_EQ(cells(run.screen(), 5, 5, 19), "champagnezz        ");

    // The second entry: a 75-character line is cut to 71 and a triangle.
    run.press(Key::Down);
    run.press(Key::Enter);
    ASSERT_TRUE(run.entryDisplayShown());
    EXPECT_EQ(cells(run.screen(), 5, 7, 11), "champagnezz");
    EXPECT_EQ(cells(run.screen(), 5, 11, 72),
              "  colors=bM9<7>ZF0P50<52>uuwvvyvvy<70>P50ZFCZF0<59>vtowupwuqwuq<4>yyvzz\u25BA");
    EXPECT_EQ(run.screen().attribute(76, 11), 62);
    EXPECT_EQ(cells(run.screen(), 5, 13, 3), "  }");
    EXPECT_EQ(cells(run.screen(), 5, 14, 72), std::string(72, ' '));
    run.type("x");
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");

    // The end of the list is the 100th entry.
    run.press(Key::End);
    ASSERT_TRUE(run.screen().waitUntil(
        [&] { return cells(run.screen(), 5, 22, 19) == "4col.35            "; }));
    EXPECT_EQ(cells(run.screen(), 5, 21, 19), "4col.355           ");
    EXPECT_EQ(run.screen().attribute(5, 22), kBarUntagged);
    run.press(Key::Space);
    tagPopUp(run, " ... To be batched ... ");

    run.press(Key::F10);
    EXPECT_EQ(run.screen().waitForExit(), 1);
    EXPECT_EQ(run.batch(),
              "fractint batch=yes @fml_9801.par/champagnezz\r\n"
              "fractint batch=yes @fml_9801.par/4col.35\r\n");
    EXPECT_NE(run.screen().screenText().find("RUN.BAT succesfully written!"), std::string::npos);
    EXPECT_EQ(run.screen().cursor(), std::make_pair(1, 20));
    EXPECT_TRUE(run.screen().terminalModesRestored());
}

}  // namespace
