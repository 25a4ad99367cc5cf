// When the terminal sees korvane's page: every window as soon as it is
// complete (before the work it announces), the scan's progress at a steady
// pace, and the whole dialogue on the terminal even when stdout goes to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/scratch_dir.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::SessionOptions;
using testsupport::TerminalSession;
using namespace std::chrono_literals;

// korvane run by a shell with stdout sent to log.txt; the keys still come
// from the terminal.
SessionOptions redirectedRun(const std::string& korvaneArguments) {
    SessionOptions options;
    options.args = {"-c", "exec \"$0\" " + korvaneArguments + " > log.txt", KORVANE_BIN};
    options.workingDirectory = fs::current_path().string();
    options.environment = {{"KORVANE_RANDOM_DRAW", "100"}};
    return options;
}

// Every state of the screen that the terminal was sent: each refresh ends by
// showing the cursor again.
std::vector<std::string> screensSoFar(const TerminalSession& screen) {
    return screen.screensAfterEach("\x1b[?25h");
}

bool anyHolds(const std::vector<std::string>& screens, const std::string& text) {
    return std::any_of(screens.begin(), screens.end(), [&](const std::string& shown) {
        return shown.find(text) != std::string::npos;
    });
}

TEST(KorvaneScreenUpdates, StdoutToAFileStillShowsTheQuestionsOnTheTerminal) {
    ScratchDir folder;
    testsupport::copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
    TerminalSession screen("/bin/sh", redirectedRun("/C /ASK 3d3.par RUN.BAT"));

    ASSERT_TRUE(screen.waitForText("Add SAH001 to batch Y/N?")) << screen.screenText();
    EXPECT_NE(screen.row(10).find("Current Parameter : sah001"), std::string::npos);
    // No key was read while these windows stood: they reached the terminal
    // because they were complete, before the files they announce were read.
    const std::vector<std::string> shown = screensSoFar(screen);
    EXPECT_TRUE(anyHolds(shown, "Reading SSTOOLS.INI and handling parameters"));
    EXPECT_TRUE(anyHolds(shown, "KORVANE.DUN not found!"));
    EXPECT_TRUE(anyHolds(shown, "Creating KORVANE.DUN ..."));

    screen.type("y");
    ASSERT_TRUE(screen.waitForText("Add SAH002 to batch Y/N?"));
    screen.type("n");
    ASSERT_TRUE(screen.waitForText("Add SAH003 to batch Y/N?"));
    screen.type("Y");
    ASSERT_TRUE(screen.waitForText("RUN.BAT succesfully written!")) << screen.screenText();
    EXPECT_EQ(screen.waitForExit(), 0);
    EXPECT_TRUE(screen.terminalModesRestored());
    EXPECT_EQ(screen.cursor(), std::make_pair(1, 20));

    // The log gets the last page as plain text, as without a terminal.
    const std::string log = ScratchDir::read("log.txt");
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_NE(log.find("KORVANE 1.02   Tovi / gWYNk\n"), std::string::npos) << log;
    EXPECT_NE(log.find("RUN.BAT succesfully written!"), std::string::npos) << log;
    EXPECT_EQ(ScratchDir::read("RUN.BAT"),
              "fractint batch=yes @3d3.par/sah001\r\nfractint batch=yes @3d3.par/sah003\r\n");
}

// A scan of 200,000 entries, each looked up in a done list of 1000: the
// progress line moves while it runs, but the terminal gets a refresh only
// every 50 ms or so, not one per entry.
TEST(KorvaneScreenUpdates, ALongScanShowsItsProgressAtASteadyPace) {
    ScratchDir folder;
    // 300,000 entries, each its own: the first 100 fill the batch, the scan
    // goes on through the rest to count them.
    {
        std::ofstream par("BIG.PAR", std::ios::binary);
        for (int i = 0; i < 300000; ++i)
            par << "E" << 100000 + i << " { ; one of many\r\n  type=mandel\r\n}\r\n";
    }
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");

    SessionOptions options;
    options.args = {"BIG.PAR", "RUN.BAT"};
    options.workingDirectory = fs::current_path().string();
    options.environment = {{"KORVANE_RANDOM_DRAW", "100"}};
    const auto start = std::chrono::steady_clock::now();
    TerminalSession screen(KORVANE_BIN, options);
    ASSERT_EQ(screen.waitForExit(60s), 0) << screen.screenText();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_NE(screen.screenText().find("RUN.BAT succesfully written!"), std::string::npos);

    // Besides the progress there are four refreshes: the settings window,
    // the scan screen, the closing window and the last one at the end.
    const std::vector<std::string> shown = screensSoFar(screen);
    EXPECT_TRUE(anyHolds(shown, "Reading SSTOOLS.INI and handling parameters"));
    std::set<std::string> progressLines;
    for (const std::string& text : shown) {
        const std::size_t at = text.find("Current Parameter : ");
        if (at != std::string::npos)
            progressLines.insert(text.substr(at, text.find('\n', at) - at));
    }
    // A refresh comes every 50 ms or so: a scan that a quick machine ends
    // sooner shows fewer steps, one that a busy machine slows shows more.
    const std::size_t expectedSteps =
        std::clamp<std::size_t>(static_cast<std::size_t>(elapsed.count() / 50), 1, 4) - 1;
    EXPECT_GE(progressLines.size(), expectedSteps)
        << "the progress line hardly moved in " << elapsed.count() << " ms";
    EXPECT_LE(shown.size(), 4u + static_cast<std::size_t>(elapsed.count() / 50) + 1)
        << elapsed.count() << " ms";
}

}  // namespace
