// The Windows console: its input and output modes, the cursor and the colour
// of the text saved at the start and put back on every way out (Ctrl-C and
// Ctrl-Break too: break_signals_windows.cpp calls the restore).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/terminal.h"
#include "platform/wide_text.h"

namespace platform::terminal {
namespace {

HANDLE input() {
    return GetStdHandle(STD_INPUT_HANDLE);
}
HANDLE output() {
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

int screenDescriptor = -1;  // -1: stdout

// Where a full-screen program draws.
HANDLE screenHandle() {
    return screenDescriptor >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(screenDescriptor))
                                 : output();
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// What the restore puts back. The control handler that calls the restore
// runs on a thread of its own.
struct Saved {
    bool inputMode = false;
    DWORD inputModeValue = 0;
    bool screen = false;
    CONSOLE_CURSOR_INFO cursor{};
    WORD attributes = 0;
};
Saved saved;
volatile LONG rawActive = 0;

void restoreConsole() {
    if (saved.inputMode && InterlockedExchange(&rawActive, 0) != 0)
        SetConsoleMode(input(), saved.inputModeValue);
    if (saved.screen) {
        SetConsoleCursorInfo(screenHandle(), &saved.cursor);
        SetConsoleTextAttribute(screenHandle(), saved.attributes);
    }
}

// Writes all bytes to a console (as its own characters, whatever its code
// page) or to a file or pipe (as they are).
void writeAll(HANDLE out, const std::string& bytes) {
    if (isConsole(out)) {
        std::wstring text = wide_text::fromUtf8(bytes);
        std::size_t done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            if (!WriteConsoleW(out, text.data() + done, static_cast<DWORD>(text.size() - done),
                               &written, nullptr) ||
                written == 0) {
                return;
            }
            done += written;
        }
        return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(out, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                       nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

}  // namespace

void writeToStdout(const std::string& bytes) {
    writeAll(output(), bytes);
}

bool drawOnControllingTerminal() {
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    int descriptor = console == INVALID_HANDLE_VALUE
                         ? -1
                         : _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_BINARY);
    if (descriptor < 0)
        return false;
    screenDescriptor = descriptor;
    return true;
}

int screen() {
    return screenDescriptor >= 0 ? screenDescriptor : 1;
}

void writeToScreen(const std::string& bytes) {
    writeAll(screenHandle(), bytes);
}

bool screenIsTerminal() {
    return isConsole(screenHandle());
}

bool stdinIsTerminal() {
    return isConsole(input());
}
bool stdoutIsTerminal() {
    return isConsole(output());
}

bool stderrIsTerminal() {
    return isConsole(GetStdHandle(STD_ERROR_HANDLE));
}

void saveModes() {
    // Reports on stderr end their lines in "\n" like everything else the
    // programs print; the C library's text mode would put a CR before it.
    _setmode(_fileno(stderr), _O_BINARY);
    DWORD mode = 0;
    if (!saved.inputMode && GetConsoleMode(input(), &mode)) {
        saved.inputModeValue = mode;
        saved.inputMode = true;
    }
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    if (!saved.screen && GetConsoleCursorInfo(screenHandle(), &saved.cursor) &&
        GetConsoleScreenBufferInfo(screenHandle(), &buffer)) {
        saved.attributes = buffer.wAttributes;
        saved.screen = true;
    }
}

// The console is put back through its own calls, not through bytes.
void setRestoreSequence(const std::string&) {}

void enterRawMode(bool keepSignals) {
    if (!saved.inputMode)
        return;
    DWORD raw =
        saved.inputModeValue &
        ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                            ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT | ENABLE_QUICK_EDIT_MODE);
    if (keepSignals)
        raw |= ENABLE_PROCESSED_INPUT;  // Ctrl-C stays a control event
    raw |= ENABLE_EXTENDED_FLAGS;
    InterlockedExchange(&rawActive, 1);
    SetConsoleMode(input(), raw);
}

void leaveRawMode() {
    if (saved.inputMode && InterlockedExchange(&rawActive, 0) != 0)
        SetConsoleMode(input(), saved.inputModeValue);
}

void restore() {
    restoreConsole();
}

}  // namespace platform::terminal
