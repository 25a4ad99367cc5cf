// Keys from the Windows console. ReadConsoleInputW reports a key press with
// the PC keyboard's scan code, so an extended key needs no table: its scan
// code is its DOS code. Only F11 and F12 (scan codes 87 and 88) and
// Shift-Tab (a Tab with Shift held) are sent by the DOS keyboard under
// codes of their own. Kept free of Windows headers, so that it is tested on
// every system.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/dos_keys.h"

namespace platform::console_keys {

// The fields of a key-down record (KEY_EVENT_RECORD) that tell the key.
struct KeyPress {
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
    char16_t character = 0;  // UTF-16 unit; 0 for a key without one
    bool shift = false;
};

// The DOS key of a press; nothing for a key DOS reports on its own (Shift,
// Ctrl, Alt, the lock keys) or half of a character outside the BMP.
std::optional<keyboard::DosKey> dosKeyOf(const KeyPress& press);

// When the input `fd` is a console that reports keys as events (Windows),
// waits for the next key and sets `key` (nothing when the console's input
// ended) and answers true. False at once for any other input, whose keys
// come as bytes.
bool readConsoleKey(int fd, std::optional<keyboard::DosKey>& key);

}  // namespace platform::console_keys
