// The renderer: what it sends a terminal for a page, and only what changed.
#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AttributeSgr, DosColoursInAnsiOrder) {
    EXPECT_EQ(attributeSgr(7), "\x1b[0;37;40m");     // light grey on black
    EXPECT_EQ(attributeSgr(31), "\x1b[0;97;44m");    // white on blue
    EXPECT_EQ(attributeSgr(25), "\x1b[0;94;44m");    // light blue on blue
    EXPECT_EQ(attributeSgr(79), "\x1b[0;97;41m");    // white on red
    EXPECT_EQ(attributeSgr(112), "\x1b[0;30;47m");   // black on light grey
    EXPECT_EQ(attributeSgr(0x36), "\x1b[0;33;46m");  // brown on cyan
    EXPECT_EQ(attributeSgr(0xE3), "\x1b[0;36;43m");  // blink bit not shown
}

TEST(ScreenRenderer, DrawsEverythingOnceThenOnlyChanges) {
    ScreenPage page;
    ScreenRenderer renderer;
    std::string first = renderer.update(page, 80, 25);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(first.find("\x1b[?1049h"), std::string::npos);  // never the alternate screen
    EXPECT_NE(first.find("\x1b[25;1H"), std::string::npos);   // the last row too
    EXPECT_EQ(renderer.update(page, 80, 25), "");

    page.setCharacter(ScreenPage::cellNumber(5, 3), 0xFB);
    page.setAttribute(ScreenPage::cellNumber(5, 3), 31);
    page.setCharacter(ScreenPage::cellNumber(6, 3), 0xFA);
    page.setAttribute(ScreenPage::cellNumber(6, 3), 31);
    page.setCursor(1, 20);
    EXPECT_EQ(renderer.update(page, 80, 25),
              "\x1b[?25l\x1b[3;5H\x1b[0;97;44m\u221A\u00B7\x1b[20;1H\x1b[?25h");

    page.setCursor(1, 24);  // only the cursor moved
    EXPECT_EQ(renderer.update(page, 80, 25), "\x1b[24;1H\x1b[?25h");
}

TEST(ScreenRenderer, ASmallerTerminalGetsWhatFits) {
    ScreenPage page;
    page.setCursor(70, 24);
    ScreenRenderer renderer;
    std::string out = renderer.update(page, 60, 20);
    EXPECT_NE(out.find("\x1b[20;1H"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[21;"), std::string::npos);
    EXPECT_EQ(out.find(";61H"), std::string::npos);
    EXPECT_NE(out.find("\x1b[20;60H\x1b[?25h"), std::string::npos);  // the cursor kept inside

    // A new size draws the whole page again.
    std::string bigger = renderer.update(page, 100, 30);
    EXPECT_NE(bigger.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(bigger.find("\x1b[25;1H"), std::string::npos);
}

}  // namespace
}  // namespace platform
