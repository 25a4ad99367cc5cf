// How the new file is made on Windows: a named file of its own beside the
// target, which MoveFileExW (host_file::renameOver) gives the target's name
// once it is complete.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/dos_error.h"
#include "platform/file_replacement.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

std::wstring wide(const std::string& path) {
    return wide_text::fromUtf8(path);
}

}  // namespace

int FileReplacement::begin(const std::string& hostPath) {
    discard();
    target_ = hostPath;
    removeStalePendingFiles(target_);
    if (GetFileAttributesW(wide(target_).c_str()) != INVALID_FILE_ATTRIBUTES) {
        // Opening for writing, without emptying, asks what creating would ask:
        // a read-only file or a folder is refused as before.
        HANDLE probe = CreateFileW(wide(target_).c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE)
            return dos_error::fromWindowsError(GetLastError());
        DWORD type = GetFileType(probe);
        if (type == FILE_TYPE_CHAR) {  // a device such as NUL: written in place
            fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(probe), _O_BINARY);
            if (fd_ < 0) {
                CloseHandle(probe);
                return dos_error::kTooManyOpenFiles;
            }
            direct_ = true;
            return 0;
        }
        CloseHandle(probe);
        if (type != FILE_TYPE_DISK)
            return dos_error::kAccessDenied;
    }
    pendingPath_ = freePendingName(target_);
    HANDLE file = CreateFileW(wide(pendingPath_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        int error = dos_error::fromWindowsError(GetLastError());
        pendingPath_.clear();
        return error;
    }
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
    if (fd_ < 0) {
        CloseHandle(file);
        discard();
        return dos_error::kTooManyOpenFiles;
    }
    return 0;
}

// Windows makes no unnamed file (begin never sets unnamed_).
int FileReplacement::commitUnnamed() {
    return commitPending();
}

}  // namespace platform
