// readFolder on Windows: FindFirstFileExW and FindNextFileW, in the order the
// file system gives.
#include <windows.h>

#include "platform/folder_reading.h"
#include "platform/wide_text.h"

namespace platform {

bool readFolder(const std::string& folder,
                const std::function<void(const std::string& name, bool isDirectory)>& onEntry) {
    std::wstring pattern = wide_text::fromUtf8(folder + "*");
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;  // a drive's root with nothing in it
    do {
        std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        onEntry(wide_text::toUtf8(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

}  // namespace platform
