// korvane's page on a Unix terminal: drawn through escape sequences on the
// terminal's normal screen (only the cells that changed), for the terminal's
// size at each flush; without colours when NO_COLOR is set (no-color.org).
// The terminal's restore leaves the cursor below what stays on the screen.
#include <sys/ioctl.h>

#include <cstring>

#include "platform/environment.h"
#include "platform/screen_renderer.h"
#include "platform/terminal.h"
#include "platform/text_screen_display.h"

namespace platform::textscreen::display {
namespace {

bool coloursWanted() {
    std::optional<std::string> noColour = environmentVariable("NO_COLOR");
    return !noColour || noColour->empty();
}

ScreenRenderer& renderer() {
    static ScreenRenderer instance(coloursWanted());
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

std::optional<std::string> whyPageCannotBeShown() {
    if (environmentVariable("TERM").value_or("") == "dumb")
        return "TERM=dumb";
    int columns = 0;
    int rows = 0;
    terminalSize(columns, rows);
    if (columns < kPageColumns || rows < kPageRows) {
        return std::to_string(columns) + " x " + std::to_string(rows) + " cells";
    }
    return std::nullopt;
}

void start() {
    terminal::setRestoreSequence(renderer().departure());
}

void show(const ScreenPage& page) {
    int columns = 0;
    int rows = 0;
    terminalSize(columns, rows);
    std::string bytes = renderer().update(page, columns, rows);
    if (bytes.empty())
        return;
    terminal::writeToScreen(bytes);
    terminal::setRestoreSequence(renderer().departure());
}

void forget() {
    renderer().invalidate();
}

}  // namespace platform::textscreen::display
