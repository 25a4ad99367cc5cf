/*
 * Draws text, boxes and message windows by changing characters and attributes in the platform's
 * page of cells. The basic writers turn a column and row into a linear cell number and count on
 * from there; drawBox, showMessage and restoreRect build on them. Of the functions here only beep,
 * playSignal and showMessage flush the page to the terminal. saveRect and restoreRect share one
 * static area, so a second save overwrites the first.
 */
#include "korvane/screen_toolkit.h"

#include <algorithm>
#include <array>

#include "platform/screen_page.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace korvane {
namespace {

using platform::ScreenPage;

ScreenPage& page() {
    return platform::screenPage();
}

int length(std::string_view text) {
    return static_cast<int>(text.size());
}

struct FrameCharacters {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr std::array<FrameCharacters, 4> kFrameStyles = {{
    {219, 219, 219, 219, 219, 219},  // solid blocks
    {218, 191, 192, 217, 196, 179},  // single line
    {201, 187, 200, 188, 205, 186},  // double line
    {213, 184, 212, 190, 205, 179},  // double horizontal, single vertical
}};

// The one save area: rows of 80 cells.
constexpr int kSaveAreaCells = 4001;
struct SaveArea {
    std::array<std::uint8_t, kSaveAreaCells> characters{};
    std::array<std::uint8_t, kSaveAreaCells> attributes{};
};
SaveArea& saveArea() {
    static SaveArea area;
    return area;
}

// Each row takes 80 places however narrow the rectangle is: with left 10 and top 5, the cell at
// column 12, row 6 goes to 1 * 80 + 2 = 82. A full page needs 25 * 80 = 2000 places.
int saveIndex(int column, int row, int left, int top) {
    return (row - top) * platform::kPageColumns + (column - left);
}

void putCell(int column, int row, Attribute attribute, std::uint8_t character) {
    int cell = ScreenPage::cellNumber(column, row);
    page().setCharacter(cell, character);
    page().setAttribute(cell, attribute);
}

void tone(int durationMs) {
    platform::speaker::pause(durationMs);
}

}  // namespace

void fillAttr(int count, int column, int row, Attribute attribute) {
    ScreenPage& screen = page();  // once: the scan writes a row per entry
    int start = ScreenPage::cellNumber(column, row);
    for (int i = 0; i < count; ++i)
        screen.setAttribute(start + i, attribute);
}

void fillCells(int count, int column, int row, Attribute attribute, char character) {
    ScreenPage& screen = page();
    int start = ScreenPage::cellNumber(column, row);
    for (int i = 0; i < count; ++i) {
        screen.setCharacter(start + i, static_cast<std::uint8_t>(character));
        screen.setAttribute(start + i, attribute);
    }
}

Attribute readAttr(int column, int row) {
    return page().attribute(ScreenPage::cellNumber(column, row));
}

char readChar(int column, int row) {
    return static_cast<char>(page().character(ScreenPage::cellNumber(column, row)));
}

// Leaves the attributes alone, so the text takes the colours already in the cells; the title in
// drawBox keeps the frame's colour this way.
void writeChars(int column, int row, std::string_view text) {
    ScreenPage& screen = page();
    int start = ScreenPage::cellNumber(column, row);
    for (int i = 0; i < length(text); ++i) {
        screen.setCharacter(start + i,
                            static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
    }
}

void writeAt(int column, int row, Attribute attribute, std::string_view text) {
    writeChars(column, row, text);
    fillAttr(length(text), column, row, attribute);
}

void fillRect(int left, int top, int right, int bottom, Attribute attribute) {
    for (int row = top; row <= bottom; ++row)
        fillCells(right - left, left, row, attribute, ' ');
}

// The background turns black. Bright colours lose 8 and the rest become dark grey: white on blue
// is 31, its foreground 15 gives 7, light grey; a foreground of 7 gives 8.
Attribute shadowAttr(Attribute attribute) {
    int foreground = attribute % 16;
    return static_cast<Attribute>(foreground <= 8 ? 8 : foreground - 8);
}

void beep(int frequencyHz, int durationMs) {
    (void)frequencyHz;  // no speaker: the bell stands for the tone
    platform::textscreen::flush();
    platform::speaker::ringBell();
    tone(durationMs);
}

void playSignal(int kind) {
    // One bell per signal, then the tones' lengths as pauses.
    platform::textscreen::flush();
    platform::speaker::ringBell();
    // Kind 1 pauses 3 * 50 = 150 ms and kind 3 pauses 4 * 4 * 100 + 300 = 1900 ms; any other kind
    // only rings.
    if (kind == 1) {
        for (int i = 0; i < 3; ++i)
            tone(50);  // 100, 300 and 800 Hz
    } else if (kind == 3) {
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 4; ++i)
                tone(100);  // 50, 100, 120 and 150 Hz
        }
        tone(300);  // 180 Hz
    }
}

void drawBox(int left, int top, int right, int bottom, Attribute frameAttribute,
             Attribute interiorAttribute, int frameStyle, std::string_view title) {
    const FrameCharacters& frame =
        kFrameStyles[static_cast<std::size_t>(std::clamp(frameStyle, 0, 3))];

    // Clamped in this order, so that the box always lies within columns 1 to 80
    // and rows 1 to 24 and is at least 3 x 3 cells.
    if (left < 1)
        left = 1;
    if (left > 78)
        left = 78;
    if (top < 1)
        top = 1;
    if (top > 22)
        top = 22;
    if (right > 80)
        right = 80;
    // A right edge that lies left of the left one moves to the screen's edge: left 20 and right 10
    // give 80.
    if (right < left)
        right = 80;
    if (bottom > 24)
        bottom = 24;
    if (bottom < top)
        bottom = 24;
    // Left is at most 78 by now, so widening cannot pass column 80: a box from 78 to 78 becomes 78
    // to 80, and the later test takes one from 78 to 79 to 80 as well.
    if (right - left <= 0)
        right += 2;
    if (bottom - top <= 0)
        bottom += 2;
    if (right - left == 1)
        right += 1;
    if (bottom - top == 1)
        bottom += 1;

    for (int column = left; column <= right; ++column) {
        putCell(column, top, frameAttribute, frame.horizontal);
        putCell(column, bottom, frameAttribute, frame.horizontal);
    }
    for (int row = top; row <= bottom; ++row) {
        putCell(left, row, frameAttribute, frame.vertical);
        putCell(right, row, frameAttribute, frame.vertical);
    }
    putCell(left, top, frameAttribute, frame.topLeft);
    putCell(right, top, frameAttribute, frame.topRight);
    putCell(left, bottom, frameAttribute, frame.bottomLeft);
    putCell(right, bottom, frameAttribute, frame.bottomRight);

    // The shadow column beyond column 80 is off the screen: it must not wrap.
    if (right + 1 <= platform::kPageColumns) {
        // Starts one row below the top and takes in the corner under the box, while the loop along
        // the bottom stops at `right`, so no cell is darkened twice. A second pass would turn
        // white into 7 and then into 8.
        for (int row = top + 1; row <= bottom + 1; ++row) {
            fillAttr(1, right + 1, row, shadowAttr(readAttr(right + 1, row)));
        }
    }
    // The bottom is at most 24, so this row is at most 25, the last of the page, and needs no
    // test.
    for (int column = left + 1; column <= right; ++column) {
        fillAttr(1, column, bottom + 1, shadowAttr(readAttr(column, bottom + 1)));
    }

    if (!title.empty())
        writeChars(left + (right - left) / 2 - length(title) / 2, top, title);

    // fillRect leaves out its right column but fills its bottom row, so `right` and `bottom - 1`
    // both stop just inside the frame.
    fillRect(left + 1, top + 1, right, bottom - 1, interiorAttribute);
}

void saveRect(int left, int top, int right, int bottom) {
    SaveArea& area = saveArea();
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            int index = saveIndex(column, row, left, top);
            if (index < 0 || index >= kSaveAreaCells)
                continue;  // beyond the area: not kept
            area.characters[static_cast<std::size_t>(index)] =
                static_cast<std::uint8_t>(readChar(column, row));
            area.attributes[static_cast<std::size_t>(index)] = readAttr(column, row);
        }
    }
}

// Places are counted from this call's left and top, so the cells return to where they came from
// only when both equal those of the save.
void restoreRect(int left, int top, int right, int bottom) {
    const SaveArea& area = saveArea();
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            int index = saveIndex(column, row, left, top);
            if (index < 0 || index >= kSaveAreaCells)
                continue;
            page().setCharacter(ScreenPage::cellNumber(column, row),
                                area.characters[static_cast<std::size_t>(index)]);
            fillAttr(1, column, row, area.attributes[static_cast<std::size_t>(index)]);
        }
    }
}

void showMessage(std::string_view line1, std::string_view line2, int row) {
    fillRect(1, 2, 80, 25, palette::kBlackOnBlack);
    int halfWidth = std::max(length(line1), length(line2)) / 2;
    // The longer line sets the width: 20 characters give a half of 10, a frame from column 27 to
    // 53 and text in columns 30 to 49.
    drawBox(37 - halfWidth, row - 2, 43 + halfWidth, row + 4, palette::kLightBlueOnBlue,
            palette::kLightGreyOnBlue, 2, "");
    writeAt(40 - length(line1) / 2, row, palette::kWhiteOnBlue, line1);
    writeAt(40 - length(line2) / 2, row + 2, palette::kBlackOnLightGrey, line2);
    // The window is complete: shown now, before the work it announces.
    platform::textscreen::flush();
}

}  // namespace korvane
