// korvane's page on a Unix terminal: drawn through escape sequences on the
// terminal's normal screen (only the cells that changed), for the terminal's
// size at each flush.
#include "platform/text_screen_display.h"

#include <sys/ioctl.h>

#include "platform/screen_renderer.h"
#include "platform/terminal.h"

namespace platform::textscreen::display {
namespace {

// Colours reset, cursor shown.
constexpr const char* kRestoreSequence = "\x1b[0m\x1b[?25h";

ScreenRenderer renderer;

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

void start() {
    terminal::setRestoreSequence(kRestoreSequence);
}

void show(const ScreenPage& page) {
    int columns = 0;
    int rows = 0;
    terminalSize(columns, rows);
    terminal::writeToScreen(renderer.update(page, columns, rows));
}

void forget() {
    renderer.invalidate();
}

}  // namespace platform::textscreen::display
