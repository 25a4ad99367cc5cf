#include "platform/text_screen.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/break_signals.h"
#include "platform/screen_renderer.h"
#include "platform/terminal.h"

namespace platform::textscreen {
namespace {

constexpr const char* kRestoreSequence = "\x1b[0m\x1b[?25h";

// The pace of the refreshes that show progress: about what the eye can follow.
constexpr auto kSteadyPace = std::chrono::milliseconds(50);

struct Session {
    bool begun = false;
    bool ended = false;
    bool drawing = false;       // the screen is a terminal
    bool rowsToStdout = false;  // stdout is not a terminal: it gets the page's text at the end
    ScreenRenderer renderer;
    std::unique_ptr<keyboard::KeyReader> keys;
    std::chrono::steady_clock::time_point lastFlush{};
};

Session& session() {
    static Session instance;
    return instance;
}

void terminalSize(int& columns, int& rows) {
    winsize size{};
    if (::ioctl(terminal::screen(), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = kPageColumns;
        rows = kPageRows;
    }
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
    if (s.rowsToStdout && keysFromTerminal) {
        int screen = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (screen >= 0) {
            terminal::drawOn(screen);
            s.drawing = true;
        }
    }
    break_signals::install();
    if (s.drawing)
        terminal::setRestoreSequence(kRestoreSequence);
    // Ctrl-C stays a signal, so that it breaks the run at any moment, not only at a key read.
    if (keysFromTerminal)
        terminal::enterRawMode(true);
    s.keys = std::make_unique<keyboard::KeyReader>(STDIN_FILENO, !keysFromTerminal);
    // Back from Ctrl-Z: the shell has used the screen, the page is drawn whole.
    s.keys->whileWaiting([] {
        if (terminal::takeContinuedAfterStop()) {
            session().renderer.invalidate();
            flush();
        }
    });
}

void flush() {
    Session& s = session();
    if (!s.drawing || s.ended)
        return;
    int columns = 0;
    int rows = 0;
    terminalSize(columns, rows);
    terminal::writeToScreen(s.renderer.update(screenPage(), columns, rows));
    s.lastFlush = std::chrono::steady_clock::now();
}

void flushAtSteadyPace() {
    if (std::chrono::steady_clock::now() - session().lastFlush >= kSteadyPace)
        flush();
}

bool drawing() {
    return session().drawing;
}

std::optional<keyboard::DosKey> readKey() {
    Session& s = session();
    flush();
    if (!s.keys)
        s.keys = std::make_unique<keyboard::KeyReader>(STDIN_FILENO, true);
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
    if (s.rowsToStdout)
        terminal::writeToStdout(pageText(screenPage()));
}

}  // namespace platform::textscreen
