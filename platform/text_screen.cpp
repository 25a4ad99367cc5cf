// The full-screen session, the same on every system: where the page is
// drawn, the raw keys, the steady pace of the progress, and the end. How a
// page is shown is the display's (text_screen_posix.cpp,
// text_screen_windows.cpp).
#include "platform/text_screen.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/break_signals.h"
#include "platform/terminal.h"
#include "platform/text_screen_display.h"

namespace platform::textscreen {
namespace {

constexpr int kStandardInput = 0;

// The pace of the refreshes that show progress: about what the eye can follow.
constexpr auto kSteadyPace = std::chrono::milliseconds(50);

struct Session {
    bool begun = false;
    bool ended = false;
    bool drawing = false;       // the screen is a terminal
    bool rowsToStdout = false;  // stdout is not a terminal: it gets the page's text at the end
    // The terminal cannot show the page: its text rows are written to the
    // screen at each question instead, and to stdout at the end.
    bool rowsAtQuestions = false;
    std::string rowsShown;  // the page's text as last written at a question
    std::unique_ptr<keyboard::KeyReader> keys;
    std::chrono::steady_clock::time_point lastFlush{};
};

Session& session() {
    static Session instance;
    return instance;
}

}  // namespace

void begin() {
    Session& s = session();
    if (s.begun)
        return;
    s.begun = true;
    bool keysFromTerminal = terminal::stdinIsTerminal();
    s.rowsToStdout = !terminal::stdoutIsTerminal();
    s.drawing = !s.rowsToStdout;
    // Keys typed at a terminal answer what that terminal shows: with stdout
    // sent to a file the page is drawn on the controlling terminal instead.
    if (s.rowsToStdout && keysFromTerminal && terminal::drawOnControllingTerminal())
        s.drawing = true;
    break_signals::install();
    if (s.drawing) {
        if (std::optional<std::string> why = display::whyPageCannotBeShown()) {
            s.drawing = false;
            s.rowsAtQuestions = true;
            std::string line = "The terminal cannot show the 80 x 25 page (" + *why +
                               "): its text rows are shown instead.\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
    }
    if (s.drawing)
        display::start();
    // Ctrl-C stays a signal, so that it breaks the run at any moment, not only at a key read.
    if (keysFromTerminal)
        terminal::enterRawMode(true);
    s.keys = std::make_unique<keyboard::KeyReader>(kStandardInput, !keysFromTerminal);
    // Back from Ctrl-Z: the shell has used the screen, the page is drawn whole.
    if (break_signals::runCanBeStopped()) {
        s.keys->whileWaiting([] {
            if (break_signals::takeContinuedAfterStop()) {
                display::forget();
                flush();
            }
        });
    }
}

void flush() {
    Session& s = session();
    if (!s.drawing || s.ended)
        return;
    display::show(screenPage());
    s.lastFlush = std::chrono::steady_clock::now();
}

void flushAtSteadyPace() {
    if (std::chrono::steady_clock::now() - session().lastFlush >= kSteadyPace)
        flush();
}

bool drawing() {
    return session().drawing;
}

namespace {

// The page's text rows at a question, when the terminal cannot show the
// page: written again only when they changed.
void showRowsAtQuestion(Session& s) {
    std::string rows = pageText(screenPage());
    if (rows == s.rowsShown)
        return;
    s.rowsShown = rows;
    terminal::writeToScreen(rows);
}

}  // namespace

std::optional<keyboard::DosKey> readKey() {
    Session& s = session();
    flush();
    if (s.rowsAtQuestions)
        showRowsAtQuestion(s);
    if (!s.keys)
        s.keys = std::make_unique<keyboard::KeyReader>(kStandardInput, true);
    return s.keys->next();
}

void end() {
    Session& s = session();
    if (s.ended)
        return;
    flush();
    s.ended = true;
    // The modes come back before the log is written: a log reader that has
    // gone away ends the run at that write (SIGPIPE), and must not leave the
    // keyboard raw.
    terminal::restore();
    const std::string rows = pageText(screenPage());
    // On the terminal that showed the rows at each question, the last rows
    // shown are not written again.
    const bool alreadyShown = s.rowsAtQuestions && !s.rowsToStdout && rows == s.rowsShown;
    if ((s.rowsToStdout || s.rowsAtQuestions) && !alreadyShown)
        terminal::writeToStdout(rows);
}

}  // namespace platform::textscreen
