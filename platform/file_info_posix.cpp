// fileInfo and hostEntryExists on a POSIX system: stat and lstat.
#include <sys/stat.h>

#include "file_info.h"

namespace platform {

std::optional<FileInfo> fileInfo(const std::string& hostPath) {
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0)
        return std::nullopt;
    FileInfo info;
    info.size = static_cast<std::uint64_t>(status.st_size);
    info.isDirectory = S_ISDIR(status.st_mode);
    info.isRegularFile = S_ISREG(status.st_mode);
    localtime_r(&status.st_mtime, &info.modified);
    return info;
}

bool hostEntryExists(const std::string& hostPath) {
    struct stat status {};
    return lstat(hostPath.c_str(), &status) == 0;
}

bool hostNamesIgnoreCase() {
    return false;
}

}  // namespace platform
