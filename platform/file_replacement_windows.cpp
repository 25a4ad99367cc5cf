// A file written whole or not at all, on Windows: the new text goes into a
// file of its own beside the target (".NAME.BAT.PID.N", which no DOS search
// sees), and MoveFileExW gives it the target's name once it is complete.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/dos_error.h"
#include "platform/file_replacement.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

std::wstring wide(const std::string& path) {
    return wide_text::fromUtf8(path);
}

// A name beside the target that is free at the moment.
std::string freePendingName(const std::string& target) {
    const auto slash = target.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned counter = 0;
    for (;;) {
        std::string candidate = folder + "." + base + "." + std::to_string(GetCurrentProcessId()) +
                                "." + std::to_string(counter++);
        if (GetFileAttributesW(wide(candidate).c_str()) == INVALID_FILE_ATTRIBUTES)
            return candidate;
    }
}

}  // namespace

int FileReplacement::begin(const std::string& hostPath) {
    discard();
    target_ = hostPath;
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

int FileReplacement::commit() {
    if (fd_ < 0)
        return dos_error::kAccessDenied;
    int closed = _close(fd_);
    fd_ = -1;
    if (direct_) {
        direct_ = false;
        return closed == 0 ? 0 : dos_error::kDiskWriteError;
    }
    if (closed != 0) {
        discard();
        return dos_error::kDiskWriteError;
    }
    if (!MoveFileExW(wide(pendingPath_).c_str(), wide(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        int error = dos_error::fromWindowsError(GetLastError());
        discard();
        return error;
    }
    pendingPath_.clear();
    return 0;
}

void FileReplacement::discard() {
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
    if (!pendingPath_.empty())
        DeleteFileW(wide(pendingPath_).c_str());
    pendingPath_.clear();
    direct_ = false;
}

}  // namespace platform
