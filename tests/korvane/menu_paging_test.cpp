// The entry menu's paging: which entries the 19 list rows show and where the
// bar stands after each cursor key, for lists shorter than a page, of exactly
// a page and of several pages. (The keys as a terminal sends them are
// checked once on the screen: MenuScreen.PagingKeysFromTheTerminal.)
#include "korvane/menu_paging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace korvane;

struct PagingStep {
    int key;  // 0: none, the first page as it starts
    int first, last, barRow;
};
struct PagingCase {
    int entries;
    std::vector<PagingStep> steps;
};

TEST(MenuPaging, EachKeyShowsTheRightEntriesAndBar) {
    const PagingCase cases[] = {
        {0, {{0, 1, 0, 4}, {kKeyDown, 1, 0, 4}, {kKeyEnd, 1, 0, 4}, {kKeyPgDn, 1, 0, 4}}},
        {5,
         {{0, 1, 5, 4},
          {kKeyDown, 1, 5, 5},
          {kKeyDown, 1, 5, 6},
          {kKeyDown, 1, 5, 7},
          {kKeyDown, 1, 5, 8},
          {kKeyDown, 1, 5, 8},
          {kKeyUp, 1, 5, 7},
          {kKeyPgUp, 1, 5, 4},
          {kKeyPgDn, 1, 5, 8},
          {kKeyPgDn, 1, 5, 8},
          {kKeyUp, 1, 5, 7},
          {kKeyHome, 1, 5, 4},
          {kKeyEnd, 1, 5, 8}}},
        {19,
         {{0, 1, 19, 4},
          {kKeyEnd, 1, 19, 22},
          {kKeyDown, 1, 19, 22},
          {kKeyPgDn, 1, 19, 22},
          {kKeyUp, 1, 19, 21},
          {kKeyPgUp, 1, 19, 4},
          {kKeyUp, 1, 19, 4},
          {kKeyDown, 1, 19, 5}}},
        {45,
         {{0, 1, 19, 4},
          {kKeyPgDn, 1, 19, 22},
          {kKeyDown, 2, 20, 22},
          {kKeyUp, 2, 20, 21},
          {kKeyHome, 1, 19, 4},
          {kKeyPgDn, 1, 19, 22},
          {kKeyPgDn, 20, 38, 22},
          {kKeyPgDn, 27, 45, 22},
          {kKeyDown, 27, 45, 22},
          {kKeyHome, 1, 19, 4},
          {kKeyEnd, 27, 45, 22},
          {kKeyPgUp, 27, 45, 4},
          {kKeyPgUp, 8, 26, 4},
          {kKeyUp, 7, 25, 4},
          {kKeyPgUp, 1, 19, 4}}},
    };
    for (const PagingCase& pagingCase : cases) {
        MenuState menu;
        menu.entryCount = pagingCase.entries;
        startFirstPage(menu);
        int stepNumber = 0;
        for (const PagingStep& step : pagingCase.steps) {
            SCOPED_TRACE(std::to_string(pagingCase.entries) + " entries, step " +
                         std::to_string(stepNumber++));
            if (step.key != 0)
                moveSelection(menu, step.key);
            EXPECT_EQ(menu.topIndex, step.first);
            EXPECT_EQ(menu.bottomIndex, step.last);
            // The last row in use shows the page's last entry.
            EXPECT_EQ(menu.lastRow - kFirstListRow + menu.topIndex, step.last);
            EXPECT_EQ(menu.barRow, step.barRow);
        }
    }
}

}  // namespace
