// fileInfo and hostEntryExists on Windows: the wide-character stat and the
// file's attributes.
#include <windows.h>

#include <sys/stat.h>

#include <utility>

#include "platform/file_info.h"
#include "platform/wide_text.h"

namespace platform {

std::optional<FileInfo> fileInfo(const std::string& hostPath) {
    struct _stat64 status {};
    if (_wstat64(wide_text::fromUtf8(hostPath).c_str(), &status) != 0)
        return std::nullopt;
    FileInfo info;
    info.size = static_cast<std::uint64_t>(status.st_size);
    // The file type is a field of several bits, so it is masked out and compared whole, not tested
    // as a flag.
    info.isDirectory = (status.st_mode & _S_IFMT) == _S_IFDIR;
    info.isRegularFile = (status.st_mode & _S_IFMT) == _S_IFREG;
    localtime_s(&info.modified, &status.st_mtime);
    return info;
}

bool hostEntryExists(const std::string& hostPath) {
    return GetFileAttributesW(wide_text::fromUtf8(hostPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::uint64_t> freeDiskSpace(const std::string& hostFolder) {
    ULARGE_INTEGER available{};
    // The first count is what this user may still take, quotas included, which can be less than
    // the disk's free total.
    if (!GetDiskFreeSpaceExW(wide_text::fromUtf8(hostFolder.empty() ? "." : hostFolder).c_str(),
                             &available, nullptr, nullptr)) {
        return std::nullopt;
    }
    return available.QuadPart;
}

namespace {

// The volume and the file's number: one file, whatever name reaches it.
std::optional<std::pair<DWORD, std::uint64_t>> fileIdentity(const std::string& hostPath) {
    // Access 0 asks only for the file's data sheet, not its contents, and sharing everything
    // leaves other users of the file undisturbed. FILE_FLAG_BACKUP_SEMANTICS is needed to open a
    // folder this way.
    HANDLE file = CreateFileW(wide_text::fromUtf8(hostPath).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    bool known = GetFileInformationByHandle(file, &info) != 0;
    // Closed before the result is looked at, so both ways out release the handle.
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    // The file number comes in two halves: high 1 and low 5 make 4294967301.
    return std::pair{info.dwVolumeSerialNumber,
                     (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// The full path, upper-cased: how Windows compares names.
std::wstring fullPathIgnoringCase(const std::string& hostPath) {
    std::wstring path = wide_text::fromUtf8(hostPath);
    // The first call returns the size needed with the closing null, the second the length without
    // it: 9, then 8 for "C:\A.GIF". The resize below drops the spare character.
    DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    full.resize(length);
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    for (wchar_t& c : full) {
        if (c == L'/')
            c = L'\\';
    }
    return full;
}

}  // namespace

bool namesOneFile(const std::string& hostPathA, const std::string& hostPathB) {
    auto a = fileIdentity(hostPathA);
    auto b = fileIdentity(hostPathB);
    // Identities decide only when both files could be opened. If either is missing, the full names
    // are compared instead, so a file yet to be made can still be recognised.
    if (a && b)
        return *a == *b;
    return fullPathIgnoringCase(hostPathA) == fullPathIgnoringCase(hostPathB);
}

bool hostNamesIgnoreCase() {
    return true;
}

}  // namespace platform
