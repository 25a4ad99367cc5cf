#include "text_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "screen_renderer.h"
#include "terminal.h"

namespace platform::textscreen {
namespace {

constexpr const char* kRestoreSequence = "\x1b[0m\x1b[?25h";

struct Session {
    bool begun = false;
    bool ended = false;
    bool drawing = false;  // stdout is a terminal
    ScreenRenderer renderer;
    std::unique_ptr<keyboard::KeyReader> keys;
};

Session& session() {
    static Session instance;
    return instance;
}

void terminalSize(int& columns, int& rows) {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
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
    s.drawing = terminal::stdoutIsTerminal();
    terminal::installBreakHandlers();
    if (s.drawing)
        terminal::setRestoreSequence(kRestoreSequence);
    bool keysFromTerminal = terminal::stdinIsTerminal();
    // Ctrl-C stays a signal, so that it breaks the run at any moment, not only at a key read.
    if (keysFromTerminal)
        terminal::enterRawMode(true);
    s.keys = std::make_unique<keyboard::KeyReader>(STDIN_FILENO, !keysFromTerminal);
}

void flush() {
    Session& s = session();
    if (!s.drawing || s.ended)
        return;
    int columns = 0;
    int rows = 0;
    terminalSize(columns, rows);
    terminal::writeToStdout(s.renderer.update(screenPage(), columns, rows));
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
    if (!s.drawing)
        terminal::writeToStdout(pageText(screenPage()));
}

}  // namespace platform::textscreen
