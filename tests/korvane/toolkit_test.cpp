// The screen toolkit on the in-memory page: linear addressing, the box with
// its clamping, shadow and title, the save area and the message window.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "korvane/screen_toolkit.h"
#include "platform/screen_page.h"

namespace korvane {
namespace {

using platform::ScreenPage;

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override { page() = ScreenPage{}; }

    static ScreenPage& page() { return platform::screenPage(); }

    static std::uint8_t charAt(int column, int row) {
        return static_cast<std::uint8_t>(readChar(column, row));
    }

    // Fills the page with a pattern of characters and attributes, so that a
    // change anywhere shows.
    static void fillWithPattern() {
        for (int cell = 0; cell < platform::kPageCells; ++cell) {
            page().setCharacter(cell, static_cast<std::uint8_t>('A' + cell % 26));
            page().setAttribute(cell, static_cast<std::uint8_t>(cell % 251));
        }
    }

    // The box drawn in single-line style: where its top-left and bottom-right
    // corners stand.
    static std::tuple<int, int, int, int> singleLineBoxBounds() {
        int left = 0, top = 0, right = 0, bottom = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                if (charAt(column, row) == 218)
                    std::tie(left, top) = std::tuple(column, row);
                if (charAt(column, row) == 217)
                    std::tie(right, bottom) = std::tuple(column, row);
            }
        }
        return {left, top, right, bottom};
    }
};

TEST_F(ToolkitTest, FillAttrChangesAttributesOnlyOfItsRun) {
    fillWithPattern();
    ScreenPage before = page();
    fillAttr(21, 4, 10, 95);
    for (int column = 1; column <= 80; ++column) {
        int cell = ScreenPage::cellNumber(column, 10);
        EXPECT_EQ(page().character(cell), before.character(cell)) << column;
        bool inRun = column >= 4 && column <= 24;
        EXPECT_EQ(page().attribute(cell), inRun ? 95 : before.attribute(cell)) << column;
    }
    fillAttr(0, 1, 1, 95);
    fillAttr(-5, 1, 1, 95);
    EXPECT_EQ(readAttr(1, 1), before.attribute(0));
}

TEST_F(ToolkitTest, FillRectLeavesTheRightColumnOut) {
    fillWithPattern();
    ScreenPage before = page();
    fillRect(2, 1, 80, 1, 31);
    EXPECT_EQ(readAttr(1, 1), before.attribute(0));
    EXPECT_EQ(charAt(1, 1), before.character(0));
    for (int column = 2; column <= 79; ++column) {
        EXPECT_EQ(readAttr(column, 1), 31) << column;
        EXPECT_EQ(charAt(column, 1), ' ') << column;
    }
    EXPECT_EQ(readAttr(80, 1), before.attribute(79));
    EXPECT_EQ(charAt(80, 1), before.character(79));
    EXPECT_EQ(readAttr(1, 2), before.attribute(80));

    ScreenPage afterFirst = page();
    fillRect(5, 10, 20, 9, 31);  // bottom above top: nothing
    EXPECT_EQ(page(), afterFirst);
}

TEST_F(ToolkitTest, RunsWrapToTheNextRowAndStopAtTheEndOfThePage) {
    writeAt(79, 1, 31, "ABCD");
    EXPECT_EQ(charAt(79, 1), 'A');
    EXPECT_EQ(charAt(80, 1), 'B');
    EXPECT_EQ(charAt(1, 2), 'C');
    EXPECT_EQ(readAttr(2, 2), 31);

    ScreenPage before = page();
    writeAt(79, 25, 31, "WXYZ");  // Y and Z fall off the page
    EXPECT_EQ(charAt(79, 25), 'W');
    EXPECT_EQ(charAt(80, 25), 'X');
    before.setCharacter(1998, 'W');
    before.setCharacter(1999, 'X');
    before.setAttribute(1998, 31);
    before.setAttribute(1999, 31);
    EXPECT_EQ(page(), before);

    // Column 0 is the last cell of the row before; off the page reads as 0.
    writeChars(0, 2, "Q");
    EXPECT_EQ(charAt(80, 1), 'Q');
    EXPECT_EQ(readAttr(0, 1), 0);
    EXPECT_EQ(readAttr(1, 26), 0);
    writeAt(5, 5, 99, "");
    EXPECT_EQ(readAttr(5, 5), 7);
}

TEST_F(ToolkitTest, ShadowDimsTheForegroundOnBlack) {
    struct Case {
        Attribute under;
        Attribute shadowed;
    };
    const Case cases[] = {{31, 7}, {23, 8},   {0, 8},    {8, 8}, {9, 1},
                          {15, 7}, {0x9F, 7}, {0x4C, 4}, {7, 8}, {0x71, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(shadowAttr(c.under), c.shadowed) << int(c.under);
}

TEST_F(ToolkitTest, BoxClampsInTheGivenOrder) {
    struct Case {
        int left, top, right, bottom;
        std::tuple<int, int, int, int> drawn;
    };
    const Case cases[] = {
        {1, 1, 88, 24, {1, 1, 80, 24}},      // right edge clamped
        {10, 5, 10, 5, {10, 5, 12, 7}},      // a point grows to 3 x 3
        {5, 5, 6, 6, {5, 5, 7, 7}},          // 2 x 2 grows to 3 x 3
        {0, 0, 0, 0, {1, 1, 80, 24}},        // right and bottom below left and top
        {79, 23, 79, 23, {78, 22, 80, 24}},  // left and top pulled in first
        {50, 3, 40, 2, {50, 3, 80, 24}},    {-4, -9, 30, 40, {1, 1, 30, 24}},
    };
    for (const Case& c : cases) {
        page() = ScreenPage{};
        drawBox(c.left, c.top, c.right, c.bottom, 25, 23, 1, "");
        EXPECT_EQ(singleLineBoxBounds(), c.drawn)
            << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

TEST_F(ToolkitTest, BoxFrameInteriorAndShadow) {
    fillRect(1, 1, 81, 25, 31);  // white on blue everywhere
    fillAttr(1, 13, 8, 23);      // a light grey on blue cell under the shadow corner
    fillAttr(1, 11, 8, 0);       // a black cell under the bottom shadow
    writeChars(12, 8, "s");      // text under the shadow stays
    drawBox(10, 5, 10, 5, 25, 23, 2, "");

    const char* frame[] = {"\xC9\xCD\xBB", "\xBA \xBA", "\xC8\xCD\xBC"};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(charAt(10 + column, 5 + row), static_cast<std::uint8_t>(frame[row][column]));
            bool interior = row == 1 && column == 1;
            EXPECT_EQ(readAttr(10 + column, 5 + row), interior ? 23 : 25);
        }
    }
    // Shadow: column 13 rows 6 to 8, row 8 columns 11 to 12.
    EXPECT_EQ(readAttr(13, 5), 31);
    EXPECT_EQ(readAttr(13, 6), 7);
    EXPECT_EQ(readAttr(13, 7), 7);
    EXPECT_EQ(readAttr(13, 8), 8);
    EXPECT_EQ(readAttr(11, 8), 8);
    EXPECT_EQ(readAttr(12, 8), 7);
    EXPECT_EQ(charAt(12, 8), 's');
    EXPECT_EQ(readAttr(10, 8), 31);
    EXPECT_EQ(readAttr(14, 6), 31);
    EXPECT_EQ(readAttr(13, 9), 31);
}

TEST_F(ToolkitTest, ShadowOfABoxAtColumn80DoesNotWrap) {
    fillRect(1, 1, 81, 25, 31);
    drawBox(1, 1, 88, 24, 25, 23, 3, "");
    for (int row = 2; row <= 25; ++row)
        EXPECT_EQ(readAttr(1, row), row == 25 ? 31 : 25) << row;
    for (int column = 2; column <= 80; ++column)
        EXPECT_EQ(readAttr(column, 25), 7) << column;
    EXPECT_EQ(charAt(80, 1), 184);
    EXPECT_EQ(charAt(80, 24), 190);
    EXPECT_EQ(charAt(79, 12), ' ');
    EXPECT_EQ(charAt(80, 12), 179);  // the interior leaves the right frame alone
}

TEST_F(ToolkitTest, FrameStylesAndTitle) {
    const char* styles[] = {"\xDB\xDB\xDB\xDB\xDB\xDB", "\xDA\xBF\xC0\xD9\xC4\xB3",
                            "\xC9\xBB\xC8\xBC\xCD\xBA", "\xD5\xB8\xD4\xBE\xCD\xB3"};
    for (int style = 0; style < 4; ++style) {
        page() = ScreenPage{};
        drawBox(10, 5, 20, 9, 25, 23, style, "AB");
        std::string seen;
        for (auto [column, row] : {std::pair{10, 5}, {20, 5}, {10, 9}, {20, 9}, {11, 9}, {10, 6}}) {
            seen += static_cast<char>(charAt(column, row));
        }
        EXPECT_EQ(seen, styles[style]) << style;
        // Title: from column left + (right - left) div 2 - length div 2, in the frame colour.
        EXPECT_EQ(charAt(13, 5), static_cast<std::uint8_t>(styles[style][4]));
        EXPECT_EQ(charAt(14, 5), 'A');
        EXPECT_EQ(charAt(15, 5), 'B');
        EXPECT_EQ(charAt(16, 5), static_cast<std::uint8_t>(styles[style][4]));
        EXPECT_EQ(readAttr(14, 5), 25);
    }
    page() = ScreenPage{};
    drawBox(1, 1, 88, 24, 25, 23, 3, "< Korvane commandline options : >");
    EXPECT_EQ(charAt(23, 1), 205);
    EXPECT_EQ(charAt(24, 1), '<');
    EXPECT_EQ(charAt(56, 1), '>');
    EXPECT_EQ(charAt(57, 1), 205);
}

TEST_F(ToolkitTest, SaveDrawRestoreLeavesTheScreenAsItWas) {
    fillWithPattern();
    ScreenPage before = page();
    saveRect(10, 5, 31, 13);
    drawBox(10, 5, 30, 12, 25, 23, 2, "Title");
    EXPECT_NE(page(), before);
    restoreRect(10, 5, 31, 13);
    EXPECT_EQ(page(), before);

    // One save area: a second save replaces the first.
    saveRect(1, 1, 3, 1);
    writeAt(1, 1, 0, "xyz");
    saveRect(1, 1, 3, 1);
    writeAt(1, 1, 0, "123");
    restoreRect(1, 1, 3, 1);
    EXPECT_EQ(charAt(1, 1), 'x');
}

TEST_F(ToolkitTest, MessageWindowGeometry) {
    fillWithPattern();
    ScreenPage before = page();
    std::string line1(23, '1');
    std::string line2(17, '2');
    showMessage(line1, line2, 13);

    for (int column = 1; column <= 80; ++column) {
        int cell = ScreenPage::cellNumber(column, 1);
        EXPECT_EQ(page().character(cell), before.character(cell));  // the title bar stays
    }
    auto [left, top, right, bottom] = std::tuple(26, 11, 54, 17);
    EXPECT_EQ(charAt(left, top), 201);
    EXPECT_EQ(charAt(right, bottom), 188);
    EXPECT_EQ(readAttr(left, top), 25);
    EXPECT_EQ(readAttr(40, 12), 23);
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(charAt(29 + i, 13), '1');
        EXPECT_EQ(readAttr(29 + i, 13), 31);
    }
    EXPECT_EQ(readAttr(28, 13), 23);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(charAt(32 + i, 15), '2');
        EXPECT_EQ(readAttr(32 + i, 15), 112);
    }
    // Below the title bar everything else is blank in 0 (shadow: 8), column 80 untouched.
    EXPECT_EQ(readAttr(1, 2), 0);
    EXPECT_EQ(charAt(79, 25), ' ');
    EXPECT_EQ(readAttr(55, 12), 8);
    EXPECT_EQ(readAttr(27, 18), 8);
    for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(readAttr(80, row), before.attribute(ScreenPage::cellNumber(80, row))) << row;
    }
}

TEST_F(ToolkitTest, MessageWindowWithEmptyLines) {
    showMessage("Only one line", "", 13);
    // Box from column 31 to 49: row 15 holds nothing but its frame.
    EXPECT_EQ(charAt(31, 15), 186);
    for (int column = 32; column <= 48; ++column)
        EXPECT_EQ(charAt(column, 15), ' ') << column;
    EXPECT_EQ(charAt(49, 15), 186);
    EXPECT_EQ(readAttr(40, 15), 23);

    showMessage("", "", 13);
    EXPECT_EQ(charAt(37, 11), 201);
    EXPECT_EQ(charAt(43, 17), 188);
    EXPECT_EQ(readAttr(36, 13), 0);
    EXPECT_EQ(readAttr(44, 13), 8);  // shadow
}

}  // namespace
}  // namespace korvane
