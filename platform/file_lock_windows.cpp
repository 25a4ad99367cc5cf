// The lock on Windows: LockFileEx on a handle of the file's own. Windows locks
// keep every other handle, the run's own too, from the bytes they cover, so
// the lock covers one byte far past any end a text file reaches: it keeps
// other runs waiting and leaves the file's bytes free for reading and writing.
#include <windows.h>

#include <string>

#include "platform/directory_cache.h"
#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "platform/host_paths.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;  // an offset of 2^62 and more

HANDLE openShared(const std::string& hostPath, DWORD disposition) {
    return CreateFileW(wide_text::fromUtf8(hostPath).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The file still bears its name: not replaced by another run meanwhile.
bool stillNamed(HANDLE held, const std::string& hostPath) {
    HANDLE named = openShared(hostPath, OPEN_EXISTING);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    bool same = sameFile(held, named);
    CloseHandle(named);
    return same;
}

}  // namespace

int FileLock::acquire(std::string_view dosName) {
    release();
    for (;;) {
        const std::string hostPath = resolveHostPath(dosName);
        HANDLE file = openShared(hostPath, OPEN_EXISTING);
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
            file = openShared(hostPath, CREATE_NEW);
            if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
                continue;  // another run made it first
            if (file != INVALID_HANDLE_VALUE) {
                created_ = true;
                noteFileCreated(hostPath);
            }
        }
        if (file == INVALID_HANDLE_VALUE)
            return dos_error::fromWindowsError(GetLastError());
        if (GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return dos_error::kAccessDenied;
        }
        OVERLAPPED where{};
        where.OffsetHigh = kLockedByteHigh;
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &where)) {
            CloseHandle(file);
            return dos_error::kAccessDenied;
        }
        if (stillNamed(file, hostPath)) {
            handle_ = reinterpret_cast<long long>(file);
            return 0;
        }
        CloseHandle(file);  // replaced while this run waited: lock the new file
    }
}

void FileLock::release() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing lets the lock go
    handle_ = -1;
}

}  // namespace platform
