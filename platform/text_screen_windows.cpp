// korvane's page in a Windows console: the 80 x 25 cells written with one
// WriteConsoleOutputW call into the top left of the console's window (the
// CP437 characters as UTF-16, the DOS attributes as they are, which the
// console shares), then the cursor. The console's own buffer is used, not a
// second one, so the last window stays visible after the run, as on DOS.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <memory>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace platform::textscreen {
namespace {

constexpr int kStdin = 0;
constexpr std::uint8_t kNoBlink = 0x7F;  // the blink bit would show as a bright background

// The pace of the refreshes that show progress: about what the eye can follow.
constexpr auto kSteadyPace = std::chrono::milliseconds(50);

struct Session {
    bool begun = false;
    bool ended = false;
    bool drawing = false;       // the screen is a console
    bool rowsToStdout = false;  // stdout is not a console: it gets the page's text at the end
    bool drawn = false;
    ScreenPage shown;
    std::unique_ptr<keyboard::KeyReader> keys;
    std::chrono::steady_clock::time_point lastFlush{};
};

Session& session() {
    static Session instance;
    return instance;
}

void show(Session& s, const ScreenPage& page) {
    auto console = reinterpret_cast<HANDLE>(_get_osfhandle(terminal::screen()));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info))
        return;
    const SHORT left = info.srWindow.Left;
    const SHORT top = info.srWindow.Top;
    if (!s.drawn || page != s.shown) {
        std::array<CHAR_INFO, kPageCells> cells{};
        for (int cell = 0; cell < kPageCells; ++cell) {
            auto& out = cells[static_cast<std::size_t>(cell)];
            out.Char.UnicodeChar = static_cast<WCHAR>(cp437::toUnicode(page.character(cell)));
            out.Attributes = static_cast<WORD>(page.attribute(cell) & kNoBlink);
        }
        SMALL_RECT area{left, top, static_cast<SHORT>(left + kPageColumns - 1),
                        static_cast<SHORT>(top + kPageRows - 1)};
        WriteConsoleOutputW(console, cells.data(), {kPageColumns, kPageRows}, {0, 0}, &area);
    }
    COORD cursor{static_cast<SHORT>(left + page.cursorColumn() - 1),
                 static_cast<SHORT>(top + page.cursorRow() - 1)};
    SetConsoleCursorPosition(console, cursor);
    CONSOLE_CURSOR_INFO shape{};
    if (GetConsoleCursorInfo(console, &shape) && !shape.bVisible) {
        shape.bVisible = TRUE;
        SetConsoleCursorInfo(console, &shape);
    }
    s.shown = page;
    s.drawn = true;
}

}  // namespace

void begin() {
    Session& s = session();
    if (s.begun)
        return;
    s.begun = true;
    bool keysFromConsole = terminal::stdinIsTerminal();
    s.rowsToStdout = !terminal::stdoutIsTerminal();
    s.drawing = !s.rowsToStdout;
    // Keys typed at a console answer what that console shows: with stdout
    // sent to a file the page is drawn on the console itself instead.
    if (s.rowsToStdout && keysFromConsole) {
        HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        int screen = console == INVALID_HANDLE_VALUE
                         ? -1
                         : _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_BINARY);
        if (screen >= 0) {
            terminal::drawOn(screen);
            s.drawing = true;
        }
    }
    terminal::installBreakHandlers();
    // Ctrl-C stays a control event, so that it breaks the run at any moment.
    if (keysFromConsole)
        terminal::enterRawMode(true);
    s.keys = std::make_unique<keyboard::KeyReader>(kStdin, !keysFromConsole);
}

void flush() {
    Session& s = session();
    if (!s.drawing || s.ended)
        return;
    show(s, screenPage());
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
        s.keys = std::make_unique<keyboard::KeyReader>(kStdin, true);
    return s.keys->next();
}

void end() {
    Session& s = session();
    if (s.ended)
        return;
    flush();
    s.ended = true;
    terminal::restore();
    if (s.rowsToStdout)
        terminal::writeToStdout(pageText(screenPage()));
}

}  // namespace platform::textscreen
