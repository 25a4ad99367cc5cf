/*
 * Shows the parameter file's entries as a full-screen list in which the user tags those for the
 * batch, looks at an entry's text or reads the help. runEntryMenu fills the selection table once,
 * then repeats menuLoop until F10 is pressed or Esc is confirmed. The selection table in RunState
 * holds the entries and their tags, while MenuState holds the visible page and the bar's row. Each
 * pass of the key loop clears the bar, acts on the key and paints the bar again. Pop-ups save the
 * area they cover and put it back before they return.
 */
#include "korvane/entry_menu.h"

#include <string>

#include "korvane/console.h"
#include "korvane/menu_entries.h"
#include "korvane/palette.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "korvane/title.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"

namespace korvane {

namespace {

// Attributes of the menu.
using palette::kBlueOnBlue;
using palette::kLightBlueOnBlue;
using palette::kLightGreyOnBlue;
using palette::kLightRedOnBlack;
using palette::kWhiteOnBlue;
constexpr Attribute kBarUntagged = palette::kWhiteOnMagenta;
constexpr Attribute kBarTagged = palette::kWhiteOnCyan;
constexpr Attribute kPopUpFrame = palette::kWhiteOnLightGrey;
constexpr Attribute kPopUpText = palette::kBlackOnLightGrey;
constexpr Attribute kDisplayFrame = palette::kLightCyanOnCyan;
constexpr Attribute kDisplayText = palette::kWhiteOnCyan;
constexpr Attribute kDisplayYellow = palette::kYellowOnCyan;
// Text and background share one colour, so whatever stands in the cells becomes invisible without
// being overwritten.
constexpr Attribute kDisplayHidden = palette::kCyanOnCyan;

constexpr char kTagMark = '\xFA';        // CP437 middle dot
constexpr char kRightTriangle = '\x10';  // CP437 16
constexpr char kDownTriangle = '\x1F';   // CP437 31

constexpr int kDescriptionColumn = 25;
// The description shows in columns 25 to 78, inside the frame: a longer one
// would write over the right frame, a shorter one leave a longer one's tail.
constexpr std::size_t kDescriptionColumns = 54;

// Menu indices start at 1: index 1 is element 0 of the table. Index 0 would become a huge
// std::size_t, so a caller must know that the index is in range, by hasHighlightedEntry or from
// the page's bounds.
SelectionEntry& recordAt(RunState& state, int index) {
    return state.selectionTable[static_cast<std::size_t>(index - 1)];
}
const SelectionEntry& recordAt(const RunState& state, int index) {
    return state.selectionTable[static_cast<std::size_t>(index - 1)];
}

// False for an empty list too: with entryCount 0 no index passes both tests.
bool hasHighlightedEntry(const MenuState& menu) {
    int index = highlightedIndex(menu);
    return index >= 1 && index <= menu.entryCount;
}

// Where char is signed, a code above 127 would come out negative and match no key constant; the
// cast turns -32 into 224.
int readCode() {
    return static_cast<unsigned char>(readKeyCode());
}

// The row is filled first because the title moves: runEntryMenu draws it at column 27 and menuLoop
// at 28, and without the fill the cell at 27 would keep its old character.
void drawTitleBar(int column) {
    fillRect(2, 1, 80, 1, kWhiteOnBlue);
    writeAt(column, 1, kWhiteOnBlue, kTitle);
}

// Tells, on the bottom frame row, that the PAR file holds more entries than
// the list can take.
void drawCutNotice(const MenuState& menu) {
    if (menu.headersLeftOut <= 0)
        return;
    std::string notice = "< Only the first " + std::to_string(menu.entryCount) + " of " +
                         std::to_string(menu.entryCount + menu.headersLeftOut) +
                         " entries are listed >";
    // Centred on the frame, which spans columns 2 to 79: "1000 of 1200" gives a notice of 50
    // characters, which starts at 41 - 25 = 16 and ends at 65.
    writeChars(41 - static_cast<int>(notice.size()) / 2, 24, notice);
}

// Exit confirmation next to the bar; true when the user confirmed.
bool confirmExit(RunState& state, const MenuState& menu) {
    int row = menu.barRow;
    // One column and one row more than the box, so that restoring takes its shadow away as well.
    saveRect(3, row - 1, 16, row + 2);
    drawBox(3, row - 1, 15, row + 1, kPopUpFrame, kPopUpText, 1, "");
    writeAt(5, row, kPopUpText, "Sure Y/n?");
    state.lastKey = readKeyCode();
    restoreRect(3, row - 1, 16, row + 2);
    return upperCase(std::string(1, state.lastKey)) == "Y" || state.lastKey == kKeyEnter ||
           state.lastKey == '!';
}

// A pop-up over the bar row, from column `left` to `right`, that goes by
// itself after 400 ms and puts back what it covered, shadow included.
void flashPopUp(int left, int right, int row, std::string_view text) {
    saveRect(left, row - 1, right + 1, row + 2);
    drawBox(left, row - 1, right, row + 1, kPopUpFrame, kPopUpText, 1, "");
    // The text has right - left - 1 columns inside the frame: 23 for columns 28 to 52, which the
    // tagging message fills exactly.
    writeAt(left + 1, row, kPopUpText, text);
    waitMilliseconds(400);
    restoreRect(left, row - 1, right + 1, row + 2);
}

}  // namespace

void runEntryMenu(RunState& state) {
    setBackgroundColour(colour::kBlack);
    clearScreen();
    drawTitleBar(27);
    clearSelectionTable(state);
    MenuState menu;
    // Stays outside the loop: after a refused exit the list starts again at its first page, but
    // the tags set so far are kept.
    readEntries(state, menu);
    while (true) {
        menuLoop(state, menu);
        // F10 leaves '!' in lastKey and so skips the question; Esc leaves the '.' that menuLoop
        // starts with and has to be confirmed.
        if (state.lastKey == '!' || confirmExit(state, menu))
            break;
    }
    clearScreen();
}

void menuLoop(RunState& state, MenuState& menu) {
    state.lastKey = '.';
    startFirstPage(menu);
    drawTitleBar(28);
    drawBox(2, 2, 79, 24, kLightBlueOnBlue, kBlueOnBlue, 0, "< F1 for help! >");
    // Must follow drawBox, whose bottom frame row would otherwise overwrite the notice.
    drawCutNotice(menu);
    drawList(state, menu);
    drawBar(state, menu);
    while (true) {
        int code = readCode();
        if (code == 0) {
            do {
                // After the 0 comes the scan code. Codes that isAcceptedKey refuses are dropped
                // here, with the bar left as it is.
                code = readCode();
            } while (!isAcceptedKey(code));
        }
        menu.keyCode = code;
        // Has to come before the action: moveSelection may change barRow, and the old row would
        // then stay highlighted.
        clearBar(menu);
        switch (code) {
            case kKeyEnter:
            case kKeyF2:
                showEntryData(state, menu);
                break;
            case kKeySpace:
                toggleTag(state, menu);
                break;
            case kKeyF1:
                showHelp();
                break;
            case kKeyF10:
                buildSelection(state, menu);
                state.lastKey = '!';
                break;
            default:
                // When this returns false the list on the screen still holds, and only the bar is
                // painted again. Esc passes through here too, before the test that ends the loop.
                if (moveSelection(menu, code))
                    drawList(state, menu);
                break;
        }
        drawBar(state, menu);
        if (code == kKeyEsc || code == kKeyF10)
            return;
    }
}

void drawList(const RunState& state, const MenuState& menu) {
    if (menu.entryCount == 0) {
        writeAt(5, kFirstListRow, kLightGreyOnBlue,
                "No entries found in " + upperCase(state.parFileName.view()));
        return;
    }
    int row = kFirstListRow;
    for (int index = menu.topIndex; index <= menu.bottomIndex; ++index, ++row) {
        const SelectionEntry& entry = recordAt(state, index);
        std::string description = entry.description.str();
        description.resize(kDescriptionColumns, ' ');
        writeAt(5, row, kLightGreyOnBlue, entry.name.view());
        writeAt(kDescriptionColumn, row, kLightGreyOnBlue, description);
        if (entry.tag != 0) {
            fillCells(1, 4, row, kWhiteOnBlue, kTagMark);
        } else {
            // The blank is written as well, since the row may still show the mark of an entry from
            // the page shown before.
            fillCells(1, 4, row, kBlueOnBlue, ' ');
        }
    }
}

// Only attributes change, so the text under the bar need not be written again. The two stretches
// join up: 21 cells cover columns 4 to 24, and 53 cover 25 to 77.
void drawBar(const RunState& state, const MenuState& menu) {
    bool tagged = hasHighlightedEntry(menu) && recordAt(state, highlightedIndex(menu)).tag != 0;
    Attribute attribute = tagged ? kBarTagged : kBarUntagged;
    fillAttr(21, 4, menu.barRow, attribute);
    fillAttr(53, 25, menu.barRow, attribute);
}

void clearBar(const MenuState& menu) {
    // Column 4 gets white, not the grey of the rest, so that a tag mark there keeps its colour.
    fillAttr(1, 4, menu.barRow, kWhiteOnBlue);
    fillAttr(20, 5, menu.barRow, kLightGreyOnBlue);
    fillAttr(53, 25, menu.barRow, kLightGreyOnBlue);
}

void toggleTag(RunState& state, const MenuState& menu) {
    if (!hasHighlightedEntry(menu))
        return;
    SelectionEntry& entry = recordAt(state, highlightedIndex(menu));
    int row = menu.barRow;
    if (entry.tag != 0) {
        flashPopUp(25, 55, row, " ... Won't be batched!! ... ");
        entry.tag = 0;
        fillCells(1, 4, row, kBlueOnBlue, ' ');
    } else {
        flashPopUp(28, 52, row, " ... To be batched ... ");
        entry.tag = 1;
        fillCells(1, 4, row, kWhiteOnBlue, kTagMark);
    }
}

void showHelp() {
    saveRect(4, 1, 60, 21);
    drawBox(4, 1, 59, 20, kLightRedOnBlack, kLightGreyOnBlue, 1, "< HELP! >");
    writeAt(8, 3, kWhiteOnBlue, "Korvane 1.02 -- using menu (use commandline>!-))");
    struct HelpLine {
        int column;
        int row;
        std::string_view text;
    };
    // A hex escape takes in all hex digits that follow it, so the next character must not be one;
    // here a backslash, a space or an apostrophe ends each.
    static constexpr HelpLine kHelpLines[] = {
        {7, 5, "\x18\x19     ....  Scan parameter-entries one by one"},
        {7, 6, "PgDn   ....  Jump one page forward (18 entries)"},
        {7, 7, "PgUp   ....  Jump one page backward"},
        {7, 8, "End    ....  Jump to last entry"},
        {7, 9, "Home   ....  Jump to first entry"},
        {7, 11, "Space  ....  Tag / untag entries to be batched"},
        {7, 12, "Enter, F2..  Display data of highlighted entry"},
        {7, 13, "F10    ....  Write batch & exit"},
        {7, 14, "ESC    ....  Exit (confirmed)"},
        {9, 16, "Selection-bar changes its color, if highlighted"},
        {9, 17, "entry is already to be batched.  The char '\xFA'"},
        {9, 18, "indicates the same."},
    };
    for (const HelpLine& line : kHelpLines) {
        writeAt(line.column, line.row, kLightGreyOnBlue, line.text);
    }
    // An extended key is taken whole, so its scan code does not act in the list.
    if (readCode() == 0)
        readCode();
    restoreRect(4, 1, 60, 21);
}

void showEntryData(const RunState& state, const MenuState& menu) {
    if (!hasHighlightedEntry(menu))
        return;
    const SelectionEntry& entry = recordAt(state, highlightedIndex(menu));
    saveRect(4, 5, 78, 21);
    drawBox(4, 5, 77, 20, kDisplayFrame, kDisplayText, 3, "- Korvane 1.02 -- GWYNK -");
    writeAt(7, 8, kDisplayYellow, "  Reading data, wait ...  ");

    platform::DosTextReader parText;
    if (int error = parText.open(state.parFileName.view()); error != 0) {
        throw platform::RunTimeError{error, "cannot open " + state.parFileName.str()};
    }
    std::string parLine;
    for (int line = 1; line < entry.lineNumber; ++line)
        parText.readLine(parLine, 255);
    // Hides the waiting text in row 8. An entry of one line never writes to that row, and a short
    // second line would cover only part of the text.
    fillAttr(30, 7, 8, kDisplayHidden);

    constexpr int kFirstRow = 7;
    constexpr int kLastRow = 19;
    // Columns 5 to 76, the whole width inside the frame. A line of 72 characters is shown in full;
    // one of 100 shows its first 71 and then the triangle, in column 76.
    constexpr std::size_t kShownColumns = 72;
    int row = kFirstRow;
    for (;; ++row) {
        parText.readLine(parLine, 255);  // past the end the line stays empty
        bool cut = parLine.size() > kShownColumns;
        std::string shown = parLine;
        if (cut) {
            shown.resize(kShownColumns);
            shown.back() = kRightTriangle;
        }
        writeAt(5, row, kDisplayText, shown);
        if (cut)
            fillAttr(1, 76, row, kDisplayYellow);
        // The row test also ends the loop when no closing brace comes, as at the end of the file;
        // 13 lines are shown at most.
        if (hasCloseBrace(parLine) || row == kLastRow)
            break;
    }
    if (row == kLastRow)
        fillCells(72, 5, 20, kDisplayYellow, kDownTriangle);

    // A single code: an extended key leaves its scan code for the key loop.
    readKeyCode();
    if (int error = parText.close(); error != 0) {
        throw platform::RunTimeError{error, "cannot close " + state.parFileName.str()};
    }
    restoreRect(4, 5, 78, 21);
}

}  // namespace korvane
