// Keys of a Windows console from ReadConsoleInputW: key-down records only,
// a held key counted as often as it repeats. Ctrl-C never arrives here: it
// is a control event while the console processes input (terminal_windows.cpp).
#include <io.h>
#include <windows.h>

#include "platform/console_keys.h"

namespace platform::console_keys {
namespace {

struct Repeat {
    keyboard::DosKey key;
    int left = 0;
};
Repeat repeat;

}  // namespace

bool readConsoleKey(int fd, std::optional<keyboard::DosKey>& key) {
    auto console = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (!GetConsoleMode(console, &mode))
        return false;
    if (repeat.left > 0) {
        --repeat.left;
        key = repeat.key;
        return true;
    }
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!ReadConsoleInputW(console, &record, 1, &count) || count == 0) {
            key.reset();
            return true;
        }
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown)
            continue;
        const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
        KeyPress press{event.wVirtualKeyCode, event.wVirtualScanCode,
                       static_cast<char16_t>(event.uChar.UnicodeChar),
                       (event.dwControlKeyState & SHIFT_PRESSED) != 0};
        if (std::optional<keyboard::DosKey> found = dosKeyOf(press)) {
            repeat = {*found, event.wRepeatCount > 1 ? event.wRepeatCount - 1 : 0};
            key = found;
            return true;
        }
    }
}

}  // namespace platform::console_keys
