// readInputBytes on Windows. A pipe is waited on by looking into it (Windows
// has no poll for pipes); a console gives its characters through
// ReadConsoleW, turned into UTF-8 as a Unix terminal would send them; a file
// is always ready.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/input_bytes.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console's characters come as UTF-16; the UTF-8 not yet handed out waits here.
std::string& consoleLeftover() {
    static std::string leftover;
    return leftover;
}

// Waits until the pipe holds a byte or has ended; false when the time passed first.
bool waitForPipe(HANDLE pipe, int timeoutMs) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr))
            return true;  // the writer has gone: the read that follows sees the end
        if (available > 0)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(1);
    }
}

InputRead readConsole(HANDLE console, char* buffer, std::size_t capacity, std::size_t& count) {
    std::string& leftover = consoleLeftover();
    if (leftover.empty()) {
        wchar_t characters[512];
        DWORD got = 0;
        if (!ReadConsoleW(console, characters, 512, &got, nullptr) || got == 0)
            return InputRead::Ended;
        leftover = wide_text::toUtf8(std::wstring_view(characters, got));
        // Ctrl-Z at the start of a line is the console's end of input.
        if (leftover.rfind("\x1a", 0) == 0) {
            leftover.clear();
            return InputRead::Ended;
        }
    }
    count = std::min(capacity, leftover.size());
    std::memcpy(buffer, leftover.data(), count);
    leftover.erase(0, count);
    return InputRead::Bytes;
}

}  // namespace

InputRead readInputBytes(int fileDescriptor, char* buffer, std::size_t capacity, int timeoutMs,
                         std::size_t& count) {
    count = 0;
    auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fileDescriptor));
    if (isConsole(handle)) {
        if (timeoutMs >= 0 && consoleLeftover().empty() &&
            WaitForSingleObject(handle, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
            return InputRead::TimedOut;
        }
        return readConsole(handle, buffer, capacity, count);
    }
    if (timeoutMs >= 0 && GetFileType(handle) == FILE_TYPE_PIPE && !waitForPipe(handle, timeoutMs))
        return InputRead::TimedOut;
    DWORD got = 0;
    if (!ReadFile(handle, buffer, static_cast<DWORD>(capacity), &got, nullptr) || got == 0)
        return InputRead::Ended;
    count = got;
    return InputRead::Bytes;
}

}  // namespace platform
