// korvane as a user meets it: the real program in a pseudo-terminal (or with
// its output in a log), its screens, its cursor, its exit status.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/terminal_session.h"
#include "support/windows_launch.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Key;
using testsupport::SessionOptions;
using testsupport::TerminalSession;

constexpr const char* kUnixSignalsOnly =
    "Unix signals and job control belong to the native programs; a Windows "
    "console knows Ctrl-C and Ctrl-Break only";

struct Line {
    int column, row, attribute;
    std::string text;
};

const std::array<Line, 19> kUsageLines = {{
    {3, 3, 26, " Option.... Function............................................ SSTOOLS.INI"},
    {3, 4, 23, " /A...[-].. Add \"korvane /D parname\" to batch................... ADDUN="},
    {3, 5, 23, " /ADD [-].. Append to existing bat (default = create NEW bat)... BAT="},
    {3, 6, 23, " /ASK...... Ask with every parameter if it's to be batched...... ASK="},
    {3, 7, 23, " /C...[-].. Check, if parameter in korvane.dun.................. CHKDUN="},
    {3, 8, 23, " /D [parm]. Update korvane.dun - MAY NOT USE WITH OTHER OPTIONS! [none]"},
    {3, 9, 23, " /SB....... Batch parameters found in korvane.dun............... SKIPQUES="},
    {3, 10, 23, " /SU....... Do NOT batch parameters found in korvane.dun........ SKIPQUES="},
    {3, 11, 23, " /SN....... If not exist [parname].GIF, batch parameter......... SKIPQUES="},
    {3, 12, 23, " /SO....... Ask if parm's to be batched, if found in ........... SKIPQUES="},
    {3, 13, 23, " /R...[-].. If [parname].GIF exists, resume it ................. RESUMEIFEXI"},
    {3, 14, 23, " /PLAIN.... result : fractint @parfile/parname batch=yes........ [none]"},
    {3, 15, 23, " /PARNAME.. [savename] = 8 1st chars of parameter name ......... SAVENAME="},
    {3, 16, 23, " /MENU..... Select entries to batch from a neat lil' menu....... [none]"},
    {3, 17, 23, " /VIDEO [m] Use [m] as a videomode.  [m]=fractint-style videomode VIDEO"},
    {10, 19, 31, "     USAGE :  KORVANE [options] parameterfile batchfile"},
    {10, 20, 23, "    [-] = negative option, e.g. /C- to switch CHKDUN off"},
    {10, 22, 27, "            See KORVANE.DOC for more information"},
    {10, 23, 19, "      Korvane version 1.02 - Fractint batch maker by Tovi / gWYNk"},
}};

// Frame, title and every line of the usage screen, cell by cell.
void expectUsageScreen(const TerminalSession& screen) {
    const std::string title = "< Korvane commandline options : >";
    std::string top = "\u2552" + std::string();
    for (int column = 2; column <= 79; ++column) {
        top += column >= 24 && column <= 56 ? std::string(1, title[column - 24]) : "\u2550";
    }
    top += "\u2555";
    EXPECT_EQ(screen.row(1), top);
    std::string bottom = "\u2558";
    for (int column = 2; column <= 79; ++column)
        bottom += "\u2550";
    bottom += "\u255B";
    EXPECT_EQ(screen.row(24), bottom);

    for (int row = 2; row <= 23; ++row) {
        std::string expected(78, ' ');
        for (const Line& line : kUsageLines) {
            if (line.row == row)
                expected.replace(line.column - 2, line.text.size(), line.text);
        }
        EXPECT_EQ(screen.row(row), "\u2502" + expected + "\u2502") << "row " << row;
        EXPECT_EQ(screen.attribute(1, row), 25) << "row " << row;
        EXPECT_EQ(screen.attribute(80, row), 25) << "row " << row;
        EXPECT_EQ(screen.attribute(2, row), 23) << "row " << row;
    }
    for (const Line& line : kUsageLines) {
        for (int i = 0; i < static_cast<int>(line.text.size()); ++i) {
            EXPECT_EQ(screen.attribute(line.column + i, line.row), line.attribute)
                << "row " << line.row << " column " << line.column + i;
        }
    }
    // The title: "<" and ">" in the frame colour, the text between white on red.
    EXPECT_EQ(screen.attribute(23, 1), 25);
    EXPECT_EQ(screen.attribute(24, 1), 25);
    for (int column = 25; column <= 55; ++column)
        EXPECT_EQ(screen.attribute(column, 1), 79);
    EXPECT_EQ(screen.attribute(56, 1), 25);
    // Below the frame: the shadow row, the cleared screen's blanks.
    EXPECT_EQ(screen.row(25), std::string(80, ' '));
    EXPECT_EQ(screen.attribute(1, 25), 7);
    EXPECT_EQ(screen.attribute(2, 25), 8);
}

// The usage tune rings the bell once the page is out, then pauses for about
// two seconds before the run ends with 1. One run hears it whole; the others
// read the page at the bell and break into the tune with Ctrl-C, as a user
// may (their command lines end with 1 in the piped runs below).
void breakIntoTheTune(TerminalSession& korvane) {
    // Wine's console passes no bell on to the terminal: there the page's last
    // line marks the tune's start.
    if (testsupport::programsRunUnderWine()) {
        ASSERT_TRUE(korvane.waitForText("Fractint batch maker by Tovi / gWYNk"));
    } else {
        ASSERT_TRUE(
            korvane.waitUntil([&] { return korvane.output().find('\a') != std::string::npos; }));
    }
    korvane.press(Key::CtrlC);
    // On a busy machine the tune may be over before the key arrives: the run
    // then ends as the one that hears it whole.
    const int status = korvane.waitForExit();
    EXPECT_TRUE(status == 255 || status == 1) << status;
}

// The page as the run leaves it, the tune heard or broken into.
void expectUsageScreenLeftAsDrawn(const TerminalSession& korvane) {
    expectUsageScreen(korvane);
    EXPECT_EQ(korvane.cursor(), std::pair(1, 25));  // below the frame, for the shell's prompt
    EXPECT_TRUE(korvane.terminalModesRestored());
    // The tune rings the bell once; the screen is left as drawn, colours reset.
    EXPECT_NE(korvane.output().find('\a'), std::string::npos);
    EXPECT_EQ(korvane.output().find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(korvane.output().substr(korvane.output().size() - 10), "\x1b[0m\x1b[?25h");
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "the usage screen touches no file";
}

TEST(KorvaneUsageScreen, WithoutParametersOrWithOne) {
    SKIP_UNDER_WINE(
        "Wine's console writes cells in the console's current text colour as the "
        "terminal's default colours (ESC[m) and then drops the background of the "
        "next cell: the frame's blue reads as black");
    {
        ScratchDir scratch;
        const auto start = std::chrono::steady_clock::now();
        TerminalSession korvane(KORVANE_BIN, SessionOptions{{}, ".", {}});
        EXPECT_EQ(korvane.waitForExit(20s), 1);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 1900ms) << "the tune's pauses";
        expectUsageScreenLeftAsDrawn(korvane);
    }
    {
        ScratchDir scratch;
        TerminalSession korvane(KORVANE_BIN, SessionOptions{{"MY.PAR"}, ".", {}});
        breakIntoTheTune(korvane);
        expectUsageScreenLeftAsDrawn(korvane);
    }
}

TEST(KorvaneUsageScreen, EmptyNextToLastParameter) {
    ScratchDir scratch;
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{"/C", "", "RUN.BAT"}, ".", {}});
    breakIntoTheTune(korvane);
    EXPECT_TRUE(korvane.row(3).starts_with("\u2502  Option...."));
}

TEST(KorvaneUsageScreen, QuestionMarkOption) {
    SKIP_UNDER_WINE(
        "Wine's console writes cells in the console's current text colour as the "
        "terminal's default colours (ESC[m) and then drops the background of the "
        "next cell: the frame's blue reads as black");
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
    TerminalSession korvane(KORVANE_BIN,
                            SessionOptions{{"/C", "/?", "MY.PAR", "RUN.BAT"}, ".", {}});
    breakIntoTheTune(korvane);
    expectUsageScreen(korvane);
    EXPECT_EQ(korvane.cursor(), std::pair(1, 25));
}

// Piped, korvane shows the usage without the tune: the command lines whose
// terminal runs above break into it end with 1.
TEST(KorvaneUsageScreen, CommandLinesThatShowItEndWith1) {
    struct Case {
        std::vector<std::string> args;
        bool settingsFile;
    };
    for (const Case& c : std::vector<Case>{{{"MY.PAR"}, false},
                                           {{"/C", "", "RUN.BAT"}, false},
                                           {{"/C", "/?", "MY.PAR", "RUN.BAT"}, true}}) {
        ScratchDir scratch;
        if (c.settingsFile)
            ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
        auto run = testsupport::runPiped(KORVANE_BIN, c.args, "", ".");
        EXPECT_EQ(run.status, 1) << c.args.front();
        EXPECT_NE(run.out.find("USAGE :  KORVANE [options] parameterfile batchfile"),
                  std::string::npos)
            << run.out;
    }
}

TEST(KorvaneScreen, TerminalOfOtherSizes) {
    SKIP_UNDER_WINE(
        "the usage screen reads no key, so Wine's console leaves the terminal in line "
        "mode, where the terminal itself echoes Ctrl-C as ^C at the cursor");
    ScratchDir scratch;
    {
        TerminalSession big(KORVANE_BIN, SessionOptions{{}, ".", {}, 30, 100});
        breakIntoTheTune(big);
        EXPECT_TRUE(big.row(4).starts_with("\u2502  /A...[-].. Add \""));
        EXPECT_EQ(big.character(81, 1), " ");  // no wrap into the right margin
        EXPECT_EQ(big.character(2, 26), " ");
        EXPECT_EQ(big.cursor(), std::pair(1, 25));
    }
}

TEST(KorvaneScreen, CtrlCEndsTheRunWith255AndRestoresTheTerminal) {
    ScratchDir scratch;
    // The usage tune pauses for about two seconds: Ctrl-C breaks into it.
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{}, ".", {}});
    ASSERT_TRUE(korvane.waitForText("See KORVANE.DOC"));
    korvane.press(Key::CtrlC);
    EXPECT_EQ(korvane.waitForExit(), 255);
    EXPECT_TRUE(korvane.terminalModesRestored());
    // The native program's own restore; a Windows program restores through
    // console calls, which Wine's console renders in bytes of its own.
    std::string output = korvane.output();
    if (!testsupport::programsRunUnderWine()) {
        EXPECT_EQ(output.substr(output.size() - 10), "\x1b[0m\x1b[?25h");
    }
}

TEST(KorvaneScreen, CtrlCAtAKeyWaitEndsTheRunWith255) {
    ScratchDir scratch;
    ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
    // Without SSTOOLS.INI the settings stage waits for a key under its warning.
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{"MY.PAR", "RUN.BAT"}, ".", {}});
    ASSERT_TRUE(korvane.waitForText("SSTOOLS.INI NOT FOUND!"));
    korvane.press(Key::CtrlC);
    EXPECT_EQ(korvane.waitForExit(), 255);
    EXPECT_TRUE(korvane.terminalModesRestored());
    // The screen stays as it was: the warning window with the title bar above it.
    EXPECT_NE(korvane.row(1).find("KORVANE 1.02   Tovi / gWYNk"), std::string::npos)
        << korvane.screenText();
    EXPECT_NE(korvane.screenText().find("SSTOOLS.INI NOT FOUND!"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("RUN.BAT"));
}

TEST(KorvaneScreen, CtrlBackslashAtAKeyWaitRestoresTheTerminal) {
    SKIP_UNDER_WINE(kUnixSignalsOnly);
    ScratchDir scratch;
    ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{"MY.PAR", "RUN.BAT"}, ".", {}});
    ASSERT_TRUE(korvane.waitForText("SSTOOLS.INI NOT FOUND!"));
    korvane.type("\x1c");  // Ctrl-\ sends SIGQUIT: the run ends as that signal does
    EXPECT_EQ(korvane.waitForExit(), 128 + 3);
    EXPECT_TRUE(korvane.terminalModesRestored());
    std::string output = korvane.output();
    EXPECT_EQ(output.substr(output.size() - 10), "\x1b[0m\x1b[?25h");
}

// Signals that end a program by default: each one restores the terminal first.
TEST(KorvaneScreen, EverySignalThatEndsTheRunRestoresTheTerminal) {
    SKIP_UNDER_WINE(kUnixSignalsOnly);
    for (int signalNumber : {SIGPIPE, SIGALRM, SIGUSR1, SIGTERM}) {
        SCOPED_TRACE(strsignal(signalNumber));
        ScratchDir scratch;
        ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
        TerminalSession korvane(KORVANE_BIN, SessionOptions{{"MY.PAR", "RUN.BAT"}, ".", {}});
        ASSERT_TRUE(korvane.waitForText("SSTOOLS.INI NOT FOUND!"));
        korvane.sendSignal(signalNumber);
        EXPECT_EQ(korvane.waitForExit(), 128 + signalNumber);
        EXPECT_TRUE(korvane.terminalModesRestored());
        std::string output = korvane.output();
        EXPECT_EQ(output.substr(output.size() - 10), "\x1b[0m\x1b[?25h");
    }
}

// A signal that the caller ignores, as nohup ignores SIGHUP, stays ignored:
// the run goes on to its end.
TEST(KorvaneScreen, ASignalTheCallerIgnoresStaysIgnored) {
    ScratchDir scratch;
    ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
    auto* const before = signal(SIGHUP, SIG_IGN);  // passed on to the program
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{"MY.PAR", "RUN.BAT"}, ".", {}});
    signal(SIGHUP, before);
    ASSERT_TRUE(korvane.waitForText("SSTOOLS.INI NOT FOUND!"));
    korvane.sendSignal(SIGHUP);
    korvane.type("x");
    EXPECT_EQ(korvane.waitForExit(), 0);
    EXPECT_TRUE(korvane.terminalModesRestored());
    EXPECT_TRUE(std::filesystem::exists("RUN.BAT"));
}

// Ctrl-Z hands the terminal back as it was before the run, and the program
// takes up its modes again and draws the whole page when it is continued.
// (The program runs without a job-control shell here, so the stop itself is
// passed over by the system; the restore and the redraw are what is seen.)
TEST(KorvaneScreen, StoppedAndContinuedItDrawsThePageAgain) {
    SKIP_UNDER_WINE(kUnixSignalsOnly);
    ScratchDir scratch;
    ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
    TerminalSession korvane(KORVANE_BIN, SessionOptions{{"MY.PAR", "RUN.BAT"}, ".", {}});
    ASSERT_TRUE(korvane.waitForText("SSTOOLS.INI NOT FOUND!"));
    const std::size_t before = korvane.output().size();
    korvane.sendSignal(SIGTSTP);
    // The terminal as it was: colours reset, cursor shown. (A SIGCONT sent
    // before the stop is taken would cancel it, so it waits for this.)
    const std::string kRestore = "\x1b[0m\x1b[?25h";
    ASSERT_TRUE(korvane.waitUntil(
        [&] { return korvane.output().find(kRestore, before) != std::string::npos; }));
    korvane.sendSignal(SIGCONT);
    ASSERT_TRUE(korvane.waitUntil([&] {
        const std::string after = korvane.output().substr(before);
        const auto restored = after.find(kRestore);
        return after.find("SSTOOLS.INI NOT FOUND!", restored) != std::string::npos &&
               after.find("KORVANE 1.02", restored) != std::string::npos;
    }));
    // Still in its key mode: one key, not echoed, goes on with the run.
    korvane.type("x");
    EXPECT_EQ(korvane.waitForExit(), 0);
    EXPECT_TRUE(korvane.terminalModesRestored());
    EXPECT_TRUE(std::filesystem::exists("RUN.BAT"));
}

TEST(KorvaneLog, EndOfPipedKeysAtAKeyWaitEndsLikeCtrlBreak) {
    ScratchDir scratch;
    ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
    auto run = testsupport::runPiped(KORVANE_BIN, {"MY.PAR", "RUN.BAT"}, "", ".");
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find("SSTOOLS.INI NOT FOUND!"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("RUN.BAT"));
}

TEST(KorvaneLog, PageTextRowsWhenOutputIsNotATerminal) {
    ScratchDir scratch;
    auto run = testsupport::runPiped(KORVANE_BIN, {}, "", ".");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.out.find('\a'), std::string::npos);
    std::string expectedStart =
        "\u2552\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"
        "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550< Korvane commandline "
        "options : >";
    EXPECT_EQ(run.out.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(
        run.out.find("\n\u2502  /MENU..... Select entries to batch from a neat lil' menu....... "
                     "[none]      \u2502\n"),
        std::string::npos);
    // Row 24 is the last one with text; the blank row 25 is not printed.
    std::string lastLine = "\u2558";
    for (int column = 2; column <= 79; ++column)
        lastLine += "\u2550";
    lastLine += "\u255B\n";
    EXPECT_EQ(run.out.substr(run.out.size() - lastLine.size()), lastLine);
    EXPECT_EQ(run.err, "");
}

TEST(KorvaneLog, OutputToAPipeWithoutReaderStillRestoresTheKeyboard) {
    // Keys from a terminal, the log into a pipe whose reader has gone: the
    // last write breaks the run (SIGPIPE), and the terminal must be back in
    // its modes by then.
    ScratchDir scratch;
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    pid_t child = fork();
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        setsid();
        dup2(slave, STDIN_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        execl(KORVANE_BIN, "korvane", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    close(slave);
    close(master);
}

TEST(KorvaneLog, MoreParametersThanTheTableHoldsStopTheRun) {
    ScratchDir scratch;
    ScratchDir::write("MY.PAR", "one {\r\n}\r\n");
    std::vector<std::string> args = {"/C", "/A", "/R", "/C", "/A",     "/R",
                                     "/C", "/A", "/R", "/C", "MY.PAR", "RUN.BAT"};
    auto run = testsupport::runPiped(KORVANE_BIN, args, "", ".");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("KORVANE 1.02   Tovi / gWYNk"), std::string::npos);
    EXPECT_NE(run.out.find("Too many parameters: korvane takes at most 11!"), std::string::npos);
    EXPECT_NE(run.out.find("Nothing done."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("RUN.BAT"));
    EXPECT_FALSE(std::filesystem::exists("KORVANE.DUN"));

    // Eleven are fine: the run goes past this check.
    args.erase(args.begin());
    auto eleven = testsupport::runPiped(KORVANE_BIN, args, "", ".");
    EXPECT_EQ(eleven.out.find("Too many parameters"), std::string::npos);
}

}  // namespace
