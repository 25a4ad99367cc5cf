/*
 * Turns changes of the page into a string of escape sequences and characters, which the caller has
 * to write out. update compares the page with shown_, the copy of what was sent before, and
 * records each cell it sends there, so its bytes must reach the terminal complete and in order for
 * the copy to stay true. departure reads that copy, with the size and cursor of the last update,
 * to choose the row where the prompt goes.
 */
#include "platform/screen_renderer.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace platform {
namespace {

// DOS colour number (0-7) to ANSI colour number.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string cursorTo(int column, int row) {
    // The sequence takes the row first, the reverse of the parameters.
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string attributeSgr(std::uint8_t attribute) {
    int foreground = attribute & 15;
    int background = (attribute >> 4) & 7;
    // For attribute 0x1E, foreground 14 gives 90 + 3 = 93 and background 1 gives 40 + 4 = 44. The
    // leading 0 in the sequence drops whatever was set before.
    int foregroundCode = (foreground < 8 ? 30 : 90) + kAnsiColour[foreground & 7];
    int backgroundCode = 40 + kAnsiColour[background];
    return "\x1b[0;" + std::to_string(foregroundCode) + ";" + std::to_string(backgroundCode) + "m";
}

std::string monochromeSgr(std::uint8_t attribute) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    std::string sgr = "\x1b[0";
    if (background > 1)  // neither black nor blue, the page's own backgrounds
        sgr += ";7";
    if (foreground >= 8)
        sgr += ";1";
    return sgr + "m";
}

bool hiddenInColour(std::uint8_t attribute) {
    return (attribute & 15) == ((attribute >> 4) & 7);
}

std::string ScreenRenderer::departure() const {
    // Ends with the colours reset and the cursor shown, whatever moved it.
    const std::string reset = "\x1b[0m\x1b[?25h";
    if (!drawn_)
        return reset;
    int lastShowing = 0;
    for (int row = 1; row <= std::min(kPageRows, rows_); ++row) {
        for (int column = 1; column <= std::min(kPageColumns, columns_); ++column) {
            const int cell = ScreenPage::cellNumber(column, row);
            const std::uint8_t character = shown_.character(cell);
            const bool blank = character == ' ' || character == 0;
            // 0x70 masks the background bits, so a blank counts as showing something unless its
            // background is black.
            if (!blank || (shown_.attribute(cell) & 0x70) != 0) {
                lastShowing = row;
                break;
            }
        }
    }
    // The colours go first, so that a scrolled-in row takes none of them.
    const int row = std::max(cursorRow_, lastShowing + 1);
    if (row <= rows_)
        return "\x1b[0m" + cursorTo(1, row) + reset;
    return "\x1b[0m" + cursorTo(1, rows_) + "\r\n" + reset;
}

std::string ScreenRenderer::update(const ScreenPage& page, int terminalColumns, int terminalRows) {
    terminalColumns = std::max(terminalColumns, 1);
    terminalRows = std::max(terminalRows, 1);
    bool everything = !drawn_ || terminalColumns != columns_ || terminalRows != rows_;
    std::string out;
    if (everything)
        out += "\x1b[?25l\x1b[0m\x1b[2J";

    // No attribute byte equals -1, so the first cell sent sets its colours.
    int lastAttribute = -1;
    int atColumn = -1;  // where the terminal's cursor stands after our last glyph
    int atRow = -1;
    int visibleColumns = std::min(kPageColumns, terminalColumns);
    int visibleRows = std::min(kPageRows, terminalRows);
    for (int row = 1; row <= visibleRows; ++row) {
        for (int column = 1; column <= visibleColumns; ++column) {
            int cell = ScreenPage::cellNumber(column, row);
            std::uint8_t character = page.character(cell);
            std::uint8_t attribute = page.attribute(cell);
            if (!everything && character == shown_.character(cell) &&
                attribute == shown_.attribute(cell)) {
                continue;
            }
            if (out.empty())
                out += "\x1b[?25l";  // no cursor flying about while drawing
            // Adjoining changed cells need no new position, as each glyph moves the terminal's
            // cursor one column on.
            if (column != atColumn || row != atRow)
                out += cursorTo(column, row);
            if (attribute != lastAttribute) {
                out += colours_ ? attributeSgr(attribute) : monochromeSgr(attribute);
                lastAttribute = attribute;
            }
            const bool hidden = !colours_ && hiddenInColour(attribute);
            cp437::appendToTerminal(out, hidden ? ' ' : character);
            // The page's own character is recorded even where a blank was sent for a hidden one;
            // otherwise the cell would differ again at the next update.
            shown_.setCharacter(cell, character);
            shown_.setAttribute(cell, attribute);
            atColumn = column + 1;
            atRow = row;
            if (atColumn > terminalColumns)
                atColumn = -1;  // pending wrap: position anew
        }
    }

    int cursorColumn = std::clamp(page.cursorColumn(), 1, terminalColumns);
    int cursorRow = std::clamp(page.cursorRow(), 1, terminalRows);
    // Drawing moves and hides the cursor, so after any output it is placed and shown again even if
    // the page's cursor stayed put.
    if (!out.empty() || cursorColumn != cursorColumn_ || cursorRow != cursorRow_) {
        out += cursorTo(cursorColumn, cursorRow);
        out += "\x1b[?25h";
    }
    drawn_ = true;
    columns_ = terminalColumns;
    rows_ = terminalRows;
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
    return out;
}

}  // namespace platform
