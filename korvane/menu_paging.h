// The page and the bar of the entry menu: which entries the 19 list rows show
// and where the selection bar stands, moved by the cursor keys. Kept apart
// from the drawing so that the paging rules can be checked on their own.
#pragma once

namespace korvane {

// Key codes of the menu (extended keys without their leading 0).
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyF1 = 59;
inline constexpr int kKeyF2 = 60;
inline constexpr int kKeyF10 = 68;
inline constexpr int kKeyHome = 71;
inline constexpr int kKeyUp = 72;
inline constexpr int kKeyPgUp = 73;
inline constexpr int kKeyEnd = 79;
inline constexpr int kKeyDown = 80;
inline constexpr int kKeyPgDn = 81;

// The first and the last screen row of the list; a page holds 19 entries.
inline constexpr int kFirstListRow = 4;
inline constexpr int kPageSize = 19;

struct MenuState {
    int entryCount = 0;   // entries listed (records 1..entryCount of the selection table)
    int topIndex = 1;     // entry on row 4
    int bottomIndex = 0;  // entry on the last row in use
    int barRow = kFirstListRow;
    int lastRow = kFirstListRow - 1;
    int keyCode = 0;
    int headersLeftOut = 0;  // entry headers found after the table was full
};

// True for the codes that end a key read after a leading 0.
bool isAcceptedKey(int code);

// The first page with the bar on row 4.
void startFirstPage(MenuState& menu);

// The entry under the bar (1-based).
inline int highlightedIndex(const MenuState& menu) {
    return menu.barRow - kFirstListRow + menu.topIndex;
}

// Acts on Down, Up, PgDn, PgUp, Home or End; returns true when the page moved
// and the list must be drawn anew. In an empty list nothing moves.
bool moveSelection(MenuState& menu, int keyCode);

}  // namespace korvane
