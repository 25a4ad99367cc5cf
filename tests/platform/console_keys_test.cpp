// Key presses as the Windows console reports them, turned into DOS keys.
#include "platform/console_keys.h"

#include <gtest/gtest.h>

namespace platform::console_keys {
namespace {

using keyboard::DosKey;

TEST(ConsoleKeys, ScanCodesAreTheDosCodesOfExtendedKeys) {
    struct Case {
        KeyPress press;
        DosKey key;
    } cases[] = {
        // virtual key, scan code, character, shift
        {{0x70, 59, 0, false}, {true, 59}},      // F1
        {{0x71, 60, 0, false}, {true, 60}},      // F2
        {{0x79, 68, 0, false}, {true, 68}},      // F10
        {{0x7A, 87, 0, false}, {true, 133}},     // F11
        {{0x7B, 88, 0, false}, {true, 134}},     // F12
        {{0x26, 72, 0, false}, {true, 72}},      // Up
        {{0x28, 80, 0, false}, {true, 80}},      // Down
        {{0x21, 73, 0, false}, {true, 73}},      // PgUp
        {{0x22, 81, 0, false}, {true, 81}},      // PgDn
        {{0x24, 71, 0, false}, {true, 71}},      // Home
        {{0x23, 79, 0, false}, {true, 79}},      // End
        {{0x2E, 83, 0, false}, {true, 83}},      // Delete
        {{0x09, 15, u'\t', true}, {true, 15}},   // Shift-Tab
        {{0x09, 15, u'\t', false}, {false, 9}},  // Tab
        {{0x1B, 1, 27, false}, {false, 27}},     // Esc
        {{0x0D, 28, 13, false}, {false, 13}},    // Enter
        {{0x08, 14, 8, false}, {false, 8}},      // Backspace
        {{0x59, 21, u'y', false}, {false, 'y'}},
        {{0x59, 21, u'Y', true}, {false, 'Y'}},
        {{0xDE, 40, u'\u00e4', false}, {false, 0x84}},  // a-umlaut is CP437 0x84
        {{0x00, 0, u'\u20ac', false}, {false, '?'}},    // the euro sign has no CP437 code
    };
    for (const Case& c : cases) {
        std::optional<DosKey> key = dosKeyOf(c.press);
        ASSERT_TRUE(key.has_value()) << c.press.scanCode;
        EXPECT_EQ(*key, c.key) << c.press.scanCode;
    }
}

TEST(ConsoleKeys, ModifiersAloneAndHalfCharactersGiveNoKey) {
    for (int virtualKey : {0x10, 0x11, 0x12, 0x14, 0x90, 0x91}) {
        KeyPress press{static_cast<std::uint16_t>(virtualKey), 42, 0, false};
        EXPECT_FALSE(dosKeyOf(press).has_value()) << virtualKey;
    }
    // A character outside the BMP: its first half nothing, its second one "?".
    EXPECT_FALSE(dosKeyOf({0, 0, char16_t(0xD83D), false}).has_value());
    EXPECT_EQ(dosKeyOf({0, 0, char16_t(0xDE00), false}), (DosKey{false, '?'}));
}

}  // namespace
}  // namespace platform::console_keys
