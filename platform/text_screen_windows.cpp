// korvane's page in a Windows console: the 80 x 25 cells written with one
// WriteConsoleOutputW call into the top left of the console's window (the
// CP437 characters as UTF-16, the DOS attributes as they are, which the
// console shares), then the cursor. The console's own buffer is used, not a
// second one, so the last window stays visible after the run, as on DOS.
#include <windows.h>

#include <array>
#include <memory>

#include "cp437.h"
#include "terminal.h"
#include "text_screen.h"

namespace platform::textscreen {
namespace {

constexpr int kStdin = 0;
constexpr std::uint8_t kNoBlink = 0x7F;  // the blink bit would show as a bright background

struct Session {
    bool begun = false;
    bool ended = false;
    bool drawing = false;  // stdout is a console
    bool drawn = false;
    ScreenPage shown;
    std::unique_ptr<keyboard::KeyReader> keys;
};

Session& session() {
    static Session instance;
    return instance;
}

void show(Session& s, const ScreenPage& page) {
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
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
    s.drawing = terminal::stdoutIsTerminal();
    terminal::installBreakHandlers();
    bool keysFromConsole = terminal::stdinIsTerminal();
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
    if (!s.drawing)
        terminal::writeToStdout(pageText(screenPage()));
}

}  // namespace platform::textscreen
