/*
 * Translates one console key press into a DOS key, either a character or an extended code. The
 * tests run from special to general: keys that report nothing, Shift-Tab, keys with a character,
 * and last the bare scan code. No state is kept between calls, so each half of a surrogate pair is
 * settled by itself.
 */
#include "platform/console_keys.h"

#include <string>

#include "platform/cp437.h"

namespace platform::console_keys {
namespace {

// Windows virtual-key codes of the keys that are no key to DOS by themselves.
constexpr std::uint16_t kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkPause = 0x13,
                        kVkCapital = 0x14, kVkNumLock = 0x90, kVkScroll = 0x91, kVkLeftWin = 0x5B,
                        kVkRightWin = 0x5C, kVkApps = 0x5D, kVkTab = 0x09;
constexpr std::uint16_t kScanF11 = 87, kScanF12 = 88;

bool isModifierOrLock(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case kVkShift:
        case kVkControl:
        case kVkMenu:
        case kVkPause:
        case kVkCapital:
        case kVkNumLock:
        case kVkScroll:
        case kVkLeftWin:
        case kVkRightWin:
        case kVkApps:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<keyboard::DosKey> dosKeyOf(const KeyPress& press) {
    if (isModifierOrLock(press.virtualKey))
        return std::nullopt;
    // Has to precede the character test, where a Tab that carries character 9 would come out as a
    // plain Tab.
    if (press.virtualKey == kVkTab && press.shift)
        return keyboard::DosKey{true, keyboard::scan::kShiftTab};
    if (press.character != 0) {
        // A character outside the BMP comes as two halves: one "?" for both,
        // as CP437 has no such character.
        if (press.character >= 0xD800 && press.character <= 0xDBFF)
            return std::nullopt;
        if (press.character >= 0xDC00 && press.character <= 0xDFFF)
            return keyboard::DosKey{false, '?'};
        if (press.character < 0x80)
            return keyboard::DosKey{false, static_cast<std::uint8_t>(press.character)};
        std::string utf8;
        cp437::appendUtf8(utf8, press.character);
        std::string code = cp437::fromUtf8(utf8);
        // A character missing from the code page is already "?" here; the size test covers a
        // result that is not exactly one byte.
        return keyboard::DosKey{false, static_cast<std::uint8_t>(code.size() == 1 ? code[0] : '?')};
    }
    if (press.scanCode == kScanF11)
        return keyboard::DosKey{true, keyboard::scan::kF11};
    if (press.scanCode == kScanF12)
        return keyboard::DosKey{true, keyboard::scan::kF12};
    // The cast below keeps 8 bits, so 0x13B would turn into 0x3B, a different key.
    if (press.scanCode == 0 || press.scanCode > 0xFF)
        return std::nullopt;
    return keyboard::DosKey{true, static_cast<std::uint8_t>(press.scanCode)};
}

}  // namespace platform::console_keys
