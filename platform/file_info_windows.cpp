// fileInfo and hostEntryExists on Windows: the wide-character stat and the
// file's attributes.
#include <windows.h>

#include <sys/stat.h>

#include "file_info.h"
#include "wide_text.h"

namespace platform {

std::optional<FileInfo> fileInfo(const std::string& hostPath) {
    struct _stat64 status {};
    if (_wstat64(wide_text::fromUtf8(hostPath).c_str(), &status) != 0)
        return std::nullopt;
    FileInfo info;
    info.size = static_cast<std::uint64_t>(status.st_size);
    info.isDirectory = (status.st_mode & _S_IFMT) == _S_IFDIR;
    info.isRegularFile = (status.st_mode & _S_IFMT) == _S_IFREG;
    localtime_s(&info.modified, &status.st_mtime);
    return info;
}

bool hostEntryExists(const std::string& hostPath) {
    return GetFileAttributesW(wide_text::fromUtf8(hostPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool hostNamesIgnoreCase() {
    return true;
}

}  // namespace platform
