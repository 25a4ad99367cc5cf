/*
 * Fills a FileInfo from a single stat call, so a symbolic link reports its target, and a failed
 * call gives nothing.
 */
#include "file_info.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileInfo> fileInfo(const std::string& hostPath) {
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0)
        return std::nullopt;
    FileInfo info;
    info.size = static_cast<std::uint64_t>(status.st_size);
    info.isDirectory = S_ISDIR(status.st_mode);
    localtime_r(&status.st_mtime, &info.modified);
    return info;
}

}  // namespace platform
