// The lock on Windows: a named mutex that stands for the file. A lock on the
// file's own bytes (LockFileEx) would need a handle held open on the file, and
// Windows lets no file take the name of a file that is open: a run that writes
// the file anew (text after a Ctrl-Z kept behind added lines) could not put it
// in place. The mutex is named after the file's full path as the system
// resolves it, in capitals, so every run that means this file meets the same
// mutex, whichever way its name was written; the file itself stays free.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/directory_cache.h"
#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "platform/host_paths.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

HANDLE openShared(const std::string& hostPath, DWORD disposition) {
    return CreateFileW(wide_text::fromUtf8(hostPath).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file's full path as the system resolves it (links, short names and
// letter case settled), in capitals; the path as given, made full, where the
// system cannot say.
std::wstring fileIdentity(HANDLE file, const std::string& hostPath) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                             FILE_NAME_NORMALIZED);
    if (length >= path.size()) {
        path.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= path.size()) {
        const std::wstring given = wide_text::fromUtf8(hostPath);
        path.assign(MAX_PATH, L'\0');
        length =
            GetFullPathNameW(given.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
        if (length >= path.size()) {
            path.resize(length + 1);
            length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(path.size()), path.data(),
                                      nullptr);
        }
        if (length == 0 || length >= path.size())
            return given;
    }
    path.resize(length);
    CharUpperBuffW(path.data(), length);
    return path;
}

// Mutex names are short and may not hold "\": the path's 64-bit FNV-1a hash
// stands for it. Two paths that share a hash only wait for each other.
std::wstring mutexName(const std::wstring& identity) {
    std::uint64_t hash = 14695981039346656037ull;
    for (wchar_t unit : identity) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 1099511628211ull;
    }
    std::wstring name = L"Local\\fractint-batch-tools.lock.";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += L"0123456789abcdef"[(hash >> shift) & 0xF];
    return name;
}

}  // namespace

int FileLock::acquire(std::string_view dosName) {
    release();
    created_ = false;
    const std::string hostPath = resolveHostPath(dosName);
    HANDLE file = openShared(hostPath, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
        file = openShared(hostPath, CREATE_NEW);
        if (file != INVALID_HANDLE_VALUE) {
            created_ = true;
            noteFileCreated(hostPath);
        } else if (GetLastError() == ERROR_FILE_EXISTS) {
            file = openShared(hostPath, OPEN_EXISTING);  // another run made it first
        }
    }
    if (file == INVALID_HANDLE_VALUE)
        return dos_error::fromWindowsError(GetLastError());
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return dos_error::kAccessDenied;
    }
    const std::wstring name = mutexName(fileIdentity(file, hostPath));
    CloseHandle(file);

    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr)
        return dos_error::kAccessDenied;
    // An abandoned mutex (its holder was killed) is held by this run now.
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return dos_error::kAccessDenied;
    }
    handle_ = reinterpret_cast<long long>(mutex);
    return 0;
}

void FileLock::release() {
    if (handle_ != -1) {
        HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    handle_ = -1;
}

}  // namespace platform
