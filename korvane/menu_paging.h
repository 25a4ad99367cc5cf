// The page and the bar of the entry menu: which entries the 19 list rows show
// and where the selection bar stands, moved by the cursor keys. Kept apart
// from the drawing so that the paging rules can be checked on their own.
#pragma once

#include "platform/keyboard.h"

namespace korvane {

// The menu's names for the keys it acts on (extended keys by their scan
// code, without the leading 0); the codes are the keyboard's.
namespace keys = platform::keyboard;
inline constexpr int kKeyEnter = keys::plain::kEnter;
inline constexpr int kKeyEsc = keys::plain::kEsc;
inline constexpr int kKeySpace = keys::plain::kSpace;
inline constexpr int kKeyF1 = keys::scan::kF1;
inline constexpr int kKeyF2 = keys::scan::kF2;
inline constexpr int kKeyF10 = keys::scan::kF10;
inline constexpr int kKeyHome = keys::scan::kHome;
inline constexpr int kKeyUp = keys::scan::kUp;
inline constexpr int kKeyPgUp = keys::scan::kPageUp;
inline constexpr int kKeyEnd = keys::scan::kEnd;
inline constexpr int kKeyDown = keys::scan::kDown;
inline constexpr int kKeyPgDn = keys::scan::kPageDown;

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
