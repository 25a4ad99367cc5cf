// Input bytes on Windows. A pipe is waited on by looking into it (Windows
// has no poll for pipes); a console gives its characters through
// ReadConsoleW, turned into UTF-8; a file is always ready.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "input_bytes.h"
#include "wide_text.h"

namespace platform::input_bytes {
namespace {

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console's characters come as UTF-16; the UTF-8 not yet handed out waits here.
std::string& consoleLeftover() {
    static std::string leftover;
    return leftover;
}

}  // namespace

bool waitFor(int fd, int timeoutMs) {
    HANDLE handle = handleOf(fd);
    if (isConsole(handle)) {
        return !consoleLeftover().empty() ||
               WaitForSingleObject(handle, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
    }
    if (GetFileType(handle) != FILE_TYPE_PIPE)
        return true;
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr))
            return true;  // the writer has gone: the read that follows sees the end
        if (available > 0)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(1);
    }
}

long long read(int fd, char* buffer, std::size_t size) {
    HANDLE handle = handleOf(fd);
    if (isConsole(handle)) {
        std::string& leftover = consoleLeftover();
        if (leftover.empty()) {
            wchar_t characters[512];
            DWORD count = 0;
            if (!ReadConsoleW(handle, characters, 512, &count, nullptr))
                return -1;
            leftover = wide_text::toUtf8(std::wstring_view(characters, count));
            // Ctrl-Z at the start of a line is the console's end of input.
            if (leftover.rfind("\x1a", 0) == 0)
                return 0;
        }
        std::size_t count = std::min(size, leftover.size());
        std::memcpy(buffer, leftover.data(), count);
        leftover.erase(0, count);
        return static_cast<long long>(count);
    }
    DWORD count = 0;
    if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &count, nullptr))
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    return count;
}

}  // namespace platform::input_bytes
