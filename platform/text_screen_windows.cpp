// korvane's page in a Windows console: the 80 x 25 cells written with one
// WriteConsoleOutputW call into the top left of the console's window (the
// CP437 characters as UTF-16, the DOS attributes as they are, which the
// console shares), then the cursor. The console's own buffer is used, not a
// second one, so the last window stays visible after the run, as on DOS.
#include <io.h>
#include <windows.h>

#include <array>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "platform/text_screen_display.h"

namespace platform::textscreen::display {
namespace {

constexpr std::uint8_t kNoBlink = 0x7F;  // the blink bit would show as a bright background

ScreenPage shown;
bool drawn = false;

}  // namespace

// The console's window is made to hold the page (the console grows it).
std::optional<std::string> whyPageCannotBeShown() {
    return std::nullopt;
}

// The console's cursor and colours are put back by the terminal's restore,
// from what it saved at the start.
void start() {}

void show(const ScreenPage& page) {
    auto console = reinterpret_cast<HANDLE>(_get_osfhandle(terminal::screen()));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info))
        return;
    const SHORT left = info.srWindow.Left;
    const SHORT top = info.srWindow.Top;
    if (!drawn || page != shown) {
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
    shown = page;
    drawn = true;
}

void forget() {
    drawn = false;
}

}  // namespace platform::textscreen::display
