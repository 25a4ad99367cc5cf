// The habits of a Unix command-line tool beside the DOS look: --help, error
// lines on stderr, whole lines in a log, the locale's character set, NO_COLOR,
// a terminal that cannot show the page, and the cursor left below the page.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Key;
using testsupport::SessionOptions;
using testsupport::TerminalSession;

using Environment = std::vector<std::pair<std::string, std::string>>;

const Environment kPlainMachine = {{"PATH", ""}, {"COMSPEC", ""}};

std::string here() {
    return std::filesystem::current_path().string();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t codePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool allAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Every SGR parameter that sets a colour (30-49, 90-107).
bool setsAColour(const std::string& output) {
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), sgr);
         it != std::sregex_iterator(); ++it) {
        std::istringstream parameters((*it)[1].str());
        for (std::string number; std::getline(parameters, number, ';');) {
            const int value = number.empty() ? 0 : std::stoi(number);
            if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107))
                return true;
        }
    }
    return false;
}

// A PAR file of the given entries, each a plain Mandelbrot view.
std::string parWith(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += name + " {\r\n  reset=1960 type=mandel\r\n}\r\n";
    return text;
}

// --help: the usage as plain text on stdout, status 0; nothing else happens.
TEST(Help, PrintsTheUsageAsPlainTextAndEndsWith0) {
    struct Case {
        const char* binary;
        std::string usageLine;
    };
    for (const Case& c : std::vector<Case>{
             {KORVANE_BIN, "USAGE :  KORVANE [options] parameterfile batchfile\n"},
             {TESSAROM_BIN, "   [CODENAME=xxxxx[nnn]] = a codename for GIF files\n"},
             {QUINDOLA_BIN, "Usage: quindola [/G] [/E] [/B] [/N=NAME] [/V=KEY]\n"},
         }) {
        ScratchDir scratch;
        ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n[TESSAROM]\r\n");
        auto run = testsupport::runPiped(c.binary, {"--help", "A.PAR", "B.BAT"}, "y\n", here());
        EXPECT_EQ(run.status, 0) << c.binary;
        EXPECT_NE(run.out.find(c.usageLine), std::string::npos) << run.out;
        EXPECT_TRUE(allAscii(run.out)) << c.binary;
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << c.binary;
        EXPECT_EQ(run.err, "") << c.binary;
        std::vector<std::filesystem::path> files(std::filesystem::directory_iterator("."), {});
        EXPECT_EQ(files.size(), 1u) << c.binary << ": a file was made";
    }
}

// On a terminal korvane's usage comes with a tune and colours; --help has neither.
TEST(Help, OnATerminalKorvaneNeitherPlaysNorPaints) {
    ScratchDir scratch;
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{"--help"}, here(), {}});
    EXPECT_EQ(korvane.waitForExit(), 0);
    EXPECT_TRUE(korvane.screenText().starts_with("USAGE :  KORVANE [options]"));
    EXPECT_EQ(korvane.output().find('\a'), std::string::npos);
    EXPECT_EQ(korvane.output().find('\x1b'), std::string::npos);
}

// A log keeps stdout; why a run stopped is on stderr. On a terminal the
// line stands where the screen always had it.
TEST(TessaromReports, StopLineOnStderrAndOnTheScreenWhereItWas) {
    ScratchDir scratch;
    const std::string separator(80, '-');
    auto piped = testsupport::runPiped(TESSAROM_BIN, {"-x"}, "", here(),
                                       {{"LC_ALL", "C"}, {"PATH", ""}, {"COMSPEC", ""}});
    EXPECT_EQ(piped.status, 99);
    EXPECT_EQ(piped.err, "Unknown option -X\n");
    EXPECT_TRUE(piped.out.ends_with(separator + "\n")) << piped.out;

    SessionOptions options{{"-x"}, here(), kPlainMachine};
    TerminalSession tessarom(TESSAROM_BIN, options);
    EXPECT_EQ(tessarom.waitForExit(), 99);
    const std::string screen = tessarom.screenText();
    const std::string rule = tessarom.row(tessarom.cursor().second - 2);
    EXPECT_EQ(codePoints(rule), 80u) << screen;
    EXPECT_EQ(tessarom.row(tessarom.cursor().second - 1).substr(0, 17), "Unknown option -X")
        << screen;
}

// The screen wraps at 80 columns; a log holds each line whole, so that grep
// finds it.
TEST(TessaromLog, LongLinesStayWholeInALogAndWrapOnTheScreen) {
    ScratchDir scratch;
    ScratchDir::write("A.PAR", parWith({"ok", "long|entry_name_is_long"}));
    const std::string line =
        "Entry LONG|ENTRY_NAME_IS_LONG left out: <, >, |, \" or a control "
        "character in its name.";
    ASSERT_GT(line.size(), 80u);
    auto piped =
        testsupport::runPiped(TESSAROM_BIN, {"A.PAR", "VIDEO=SF5"}, "", here(), kPlainMachine);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find("\n" + line + "\n"), std::string::npos) << piped.out;

    std::filesystem::remove("A.BAT");
    std::filesystem::remove("NEWPARS.BAT");
    TerminalSession tessarom(TESSAROM_BIN,
                             SessionOptions{{"A.PAR", "VIDEO=SF5"}, here(), kPlainMachine});
    EXPECT_EQ(tessarom.waitForExit(), 0);
    EXPECT_NE(tessarom.screenText().find(line.substr(0, 80) + "\n" + line.substr(80) + "\n"),
              std::string::npos)
        << tessarom.screenText();
}

TEST(Locale, EveryCodeHasAOneColumnAsciiStandIn) {
    for (int code = 0; code < 256; ++code) {
        const char standIn = platform::cp437::asciiStandIn(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(standIn >= 32 && standIn < 127) << code;
    }
    struct Case {
        std::uint8_t code;
        char standIn;
    };
    for (const Case& c : std::vector<Case>{{0xC4, '-'},
                                           {0xCD, '='},
                                           {0xB3, '|'},
                                           {0xBA, '|'},
                                           {0xD5, '+'},
                                           {0xC5, '+'},
                                           {0xB1, '#'},
                                           {0xDB, '#'},
                                           {0xFA, '.'},
                                           {0xFB, '*'},
                                           {0x82, '?'},
                                           {'A', 'A'}}) {
        EXPECT_EQ(platform::cp437::asciiStandIn(c.code), c.standIn) << int(c.code);
    }
}

// Outside UTF-8 the page and the lines are ASCII, each row as wide as in
// UTF-8; a UTF-8 locale that is named but not installed still gets UTF-8.
TEST(Locale, AsciiStandInsKeepTheLayout) {
    struct Case {
        const char* binary;
        std::vector<std::string> args;
    };
    for (const Case& c : std::vector<Case>{{KORVANE_BIN, {}}, {TESSAROM_BIN, {"/?"}}}) {
        ScratchDir scratch;
        Environment machine = kPlainMachine;
        auto utf8 = testsupport::runPiped(c.binary, c.args, "", here(), machine);
        machine.emplace_back("LC_ALL", "C");
        auto ascii = testsupport::runPiped(c.binary, c.args, "", here(), machine);
        machine.back().second = "xx_YY.UTF-8";
        auto named = testsupport::runPiped(c.binary, c.args, "", here(), machine);

        EXPECT_EQ(ascii.status, utf8.status);
        EXPECT_FALSE(allAscii(utf8.out)) << c.binary;
        EXPECT_TRUE(allAscii(ascii.out)) << ascii.out;
        EXPECT_EQ(named.out, utf8.out) << c.binary;
        const auto utf8Lines = linesOf(utf8.out), asciiLines = linesOf(ascii.out);
        ASSERT_EQ(asciiLines.size(), utf8Lines.size());
        for (std::size_t i = 0; i < asciiLines.size(); ++i)
            EXPECT_EQ(asciiLines[i].size(), codePoints(utf8Lines[i])) << asciiLines[i];
    }

    ScratchDir scratch;
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{}, here(), {{"LC_ALL", "C"}}});
    ASSERT_TRUE(korvane.waitForText("See KORVANE.DOC"));
    korvane.press(Key::CtrlC);
    EXPECT_EQ(korvane.waitForExit(), 255);
    EXPECT_EQ(korvane.row(1),
              "+======================< Korvane commandline options : "
              ">=======================+");
    EXPECT_EQ(korvane.row(3).substr(0, 13), "|  Option....");
}

// NO_COLOR: not one colour, yet the menu's bar and a tagged entry stand out.
TEST(NoColor, MenuBarInReverseVideoTagMarkInBold) {
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
    ScratchDir::write("MY.PAR", parWith({"Entry01", "Entry02", "Entry03"}));
    TerminalSession korvane(
        KORVANE_BIN, SessionOptions{{"/MENU", "MY.PAR", "RUN.BAT"}, here(), {{"NO_COLOR", "1"}}});
    constexpr int kReverse = 0x70;  // the terminal's default colours swapped
    ASSERT_TRUE(korvane.waitForText("Entry03"));
    ASSERT_TRUE(korvane.waitUntil([&] { return korvane.attribute(21, 4) == kReverse; }))
        << korvane.screenText();
    EXPECT_EQ(korvane.attribute(21, 5), 7);  // the next entry, plain
    korvane.press(Key::Space);               // tags the entry under the bar
    ASSERT_TRUE(korvane.waitUntil([&] { return korvane.character(4, 4) != " "; }));
    EXPECT_TRUE(korvane.bold(4, 4));
    EXPECT_FALSE(korvane.bold(4, 5));
    korvane.press(Key::CtrlC);
    EXPECT_EQ(korvane.waitForExit(), 255);
    EXPECT_FALSE(setsAColour(korvane.output()));
    EXPECT_TRUE(korvane.terminalModesRestored());
}

// A terminal that cannot show the page is told so in one line and gets the
// page's text rows at each question, as a log does; no escape sequence.
TEST(SmallOrDumbTerminal, OneLineSaysSoAndTheRowsAreShownAtTheQuestion) {
    struct Case {
        std::string term;
        int rows, columns;
        std::string why;
    };
    for (const Case& c : std::vector<Case>{{"dumb", 25, 80, "(TERM=dumb)"},
                                           {"xterm-256color", 20, 60, "(60 x 20 cells)"}}) {
        ScratchDir scratch;
        ScratchDir::write("MY.PAR", parWith({"one"}));
        // Without SSTOOLS.INI the run waits for a key under its warning.
        SessionOptions options{
            {"MY.PAR", "RUN.BAT"}, here(), {{"TERM", c.term}}, c.rows, c.columns};
        TerminalSession korvane(KORVANE_BIN, options);
        ASSERT_TRUE(korvane.waitUntil([&] {
            return korvane.output().find("SSTOOLS.INI NOT FOUND!") != std::string::npos;
        })) << korvane.output();
        korvane.press(Key::CtrlC);
        EXPECT_EQ(korvane.waitForExit(), 255);
        const std::string output = korvane.output();
        EXPECT_TRUE(output.starts_with("The terminal cannot show the 80 x 25 page " + c.why +
                                       ": its text rows are shown instead.\r\n"))
            << output;
        EXPECT_EQ(output.find('\x1b'), std::string::npos) << c.term;
        EXPECT_TRUE(korvane.terminalModesRestored());
    }
}

// However the run ends, the shell's prompt comes below what stays on the
// screen: the cursor at column 1 of a row with nothing on it or below it.
TEST(EveryEnd, LeavesTheCursorBelowThePage) {
    struct Case {
        std::vector<std::string> args;
        std::string shown;  // the run is broken with Ctrl-C once this is on the screen
    };
    for (const Case& c : std::vector<Case>{{{"MY.PAR", "RUN.BAT"}, "SSTOOLS.INI NOT FOUND!"},
                                           {{"/MENU", "MY.PAR", "RUN.BAT"}, "< F1 for help! >"}}) {
        ScratchDir scratch;
        if (c.args.front() == "/MENU")
            ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
        ScratchDir::write("MY.PAR", parWith({"one", "two"}));
        TerminalSession korvane(KORVANE_BIN, SessionOptions{c.args, here(), {}});
        ASSERT_TRUE(korvane.waitForText(c.shown));
        korvane.press(Key::CtrlC);
        EXPECT_EQ(korvane.waitForExit(), 255);
        const auto [column, row] = korvane.cursor();
        EXPECT_EQ(column, 1) << c.shown;
        EXPECT_GT(row, 1) << c.shown;
        for (int below = row; below <= 25; ++below)
            EXPECT_EQ(korvane.row(below), std::string(80, ' ')) << c.shown << " row " << below;
        EXPECT_NE(korvane.screenText().find(c.shown), std::string::npos);
    }
}

}  // namespace
