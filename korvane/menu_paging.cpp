/*
 * Moves a window of up to 19 entries over a list counted from 1, and a bar within it.
 * startFirstPage must run once entryCount is known, because it sets lastRow, which the moves rely
 * on and leave unchanged. In a list with entries the bar stays between row 4 and lastRow, and
 * topIndex and bottomIndex stay as far apart as those rows, so highlightedIndex remains inside the
 * list.
 */
#include "korvane/menu_paging.h"

#include <algorithm>

namespace korvane {

bool isAcceptedKey(int code) {
    switch (code) {
        case kKeyEnter:
        case kKeyEsc:
        case kKeySpace:
        case kKeyF1:
        case kKeyF2:
        case kKeyF10:
        case kKeyHome:
        case kKeyUp:
        case kKeyPgUp:
        case kKeyEnd:
        case kKeyDown:
        case kKeyPgDn:
            return true;
        default:
            return false;
    }
}

void startFirstPage(MenuState& menu) {
    menu.barRow = kFirstListRow;
    menu.topIndex = 1;
    if (menu.entryCount >= kPageSize) {
        menu.bottomIndex = kPageSize;
        menu.lastRow = kFirstListRow + kPageSize - 1;
    } else {
        // Five entries use rows 4 to 8. With none, lastRow becomes 3, above the bar, and
        // moveSelection then refuses to move.
        menu.bottomIndex = menu.entryCount;
        menu.lastRow = menu.entryCount + kFirstListRow - 1;
    }
}

namespace {

// The highest index that row 4 may show while the page is full.
int highestTop(const MenuState& menu) {
    // With 30 entries this is 12, for a page of 12 to 30. Below 19 entries it drops under 1, so
    // callers must guard against short lists.
    return menu.entryCount - (kPageSize - 1);
}

bool moveDown(MenuState& menu) {
    ++menu.barRow;
    if (menu.barRow <= menu.lastRow)
        return false;
    menu.barRow = menu.lastRow;
    if (menu.entryCount <= kPageSize)
        return false;
    menu.topIndex = std::min(menu.topIndex + 1, highestTop(menu));
    menu.bottomIndex = std::min(menu.bottomIndex + 1, menu.entryCount);
    return true;
}

bool moveUp(MenuState& menu) {
    --menu.barRow;
    if (menu.barRow >= kFirstListRow)
        return false;
    menu.barRow = kFirstListRow;
    if (menu.topIndex <= 1)
        return false;
    --menu.topIndex;
    --menu.bottomIndex;
    return true;
}

bool pageDown(MenuState& menu) {
    // The first press only takes the bar to the last row; the page turns when the bar is already
    // there.
    if (menu.barRow < menu.lastRow) {
        menu.barRow = menu.lastRow;
        return false;
    }
    menu.topIndex += kPageSize;
    menu.bottomIndex += kPageSize;
    // With 30 entries, 1 to 19 would become 20 to 38; the limits make it 12 to 30, so the last
    // page stays full.
    if (menu.topIndex > highestTop(menu))
        menu.topIndex = std::max(highestTop(menu), 1);
    menu.bottomIndex = std::min(menu.bottomIndex, menu.entryCount);
    menu.barRow = menu.lastRow;
    return true;
}

bool pageUp(MenuState& menu) {
    if (menu.barRow > kFirstListRow) {
        menu.barRow = kFirstListRow;
        return false;
    }
    menu.topIndex = std::max(menu.topIndex - kPageSize, 1);
    menu.bottomIndex -= kPageSize;
    // From page 5 to 23 the top is held at 1 while the bottom would fall to 4; it is set back to
    // 19, or to entryCount in a shorter list.
    if (menu.bottomIndex < kPageSize)
        menu.bottomIndex = std::min(kPageSize, menu.entryCount);
    menu.barRow = kFirstListRow;
    return true;
}

bool goHome(MenuState& menu) {
    menu.barRow = kFirstListRow;
    menu.topIndex = 1;
    menu.bottomIndex = std::min(kPageSize, menu.entryCount);
    return true;
}

bool goEnd(MenuState& menu) {
    menu.barRow = menu.lastRow;
    menu.topIndex = menu.entryCount > kPageSize ? highestTop(menu) : 1;
    menu.bottomIndex = menu.entryCount;
    return true;
}

}  // namespace

bool moveSelection(MenuState& menu, int keyCode) {
    // With no entry the bar has no entry to stand on: it stays on row 4
    // instead of wandering onto the frame's inner row above the list.
    if (menu.entryCount <= 0)
        return false;
    switch (keyCode) {
        case kKeyDown:
            return moveDown(menu);
        case kKeyUp:
            return moveUp(menu);
        case kKeyPgDn:
            return pageDown(menu);
        case kKeyPgUp:
            return pageUp(menu);
        case kKeyHome:
            return goHome(menu);
        case kKeyEnd:
            return goEnd(menu);
        default:
            return false;
    }
}

}  // namespace korvane
