// Starting a program with CreateProcessW. Its words are joined into one
// command line that neither the program nor cmd.exe can read as more than
// the words (see windows_command_line.h); the program inherits our console
// and standard handles, so its output goes where ours goes.
#include <windows.h>

#include "platform/process.h"
#include "platform/wide_text.h"
#include "platform/windows_command_line.h"

namespace platform {

unsigned long currentProcessId() {
    return GetCurrentProcessId();
}

bool processIsRunning(unsigned long id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr)  // none of that number, or one we may not open
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

std::optional<int> runProgram(const std::string& program,
                              const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::optional<std::string> commandLine = windowsCommandLine(words);
    if (!commandLine)
        return std::nullopt;
    std::wstring wideLine = wide_text::fromUtf8(*commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // No application name: the first word is looked up as Windows does, along PATH.
    if (!CreateProcessW(nullptr, wideLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return std::nullopt;
    }
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 0;
    bool known = GetExitCodeProcess(started.hProcess, &exitCode) != 0;
    CloseHandle(started.hProcess);
    if (!known)
        return std::nullopt;
    return static_cast<int>(exitCode);
}

}  // namespace platform
