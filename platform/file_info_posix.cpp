// fileInfo and hostEntryExists on a POSIX system: stat and lstat.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <filesystem>

#include "platform/file_info.h"
#include "platform/letter_case.h"

namespace platform {

std::optional<FileInfo> fileInfo(const std::string& hostPath) {
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0)
        return std::nullopt;
    FileInfo info;
    info.size = static_cast<std::uint64_t>(status.st_size);
    info.isDirectory = S_ISDIR(status.st_mode);
    info.isRegularFile = S_ISREG(status.st_mode);
    // The reentrant form writes straight into info and not into a buffer shared by the whole
    // process.
    localtime_r(&status.st_mtime, &info.modified);
    return info;
}

bool hostEntryExists(const std::string& hostPath) {
    struct stat status {};
    return lstat(hostPath.c_str(), &status) == 0;
}

std::optional<std::uint64_t> freeDiskSpace(const std::string& hostFolder) {
    struct statvfs disk {};
    // An empty folder means the current one, which statvfs knows only as ".".
    if (statvfs(hostFolder.empty() ? "." : hostFolder.c_str(), &disk) != 0)
        return std::nullopt;
    // Blocks open to ordinary users times the fragment size, widened first so the product is taken
    // in 64 bits: 1000 blocks of 4096 give 4096000.
    return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

bool namesOneFile(const std::string& hostPathA, const std::string& hostPathB) {
    struct stat a {};
    struct stat b {};
    // Inode numbers repeat from one file system to another, so the device has to agree as well.
    if (stat(hostPathA.c_str(), &a) == 0 && stat(hostPathB.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // An empty name (a batch file name typed as "") names no file, and has no
    // absolute form.
    if (hostPathA.empty() || hostPathB.empty())
        return false;
    std::error_code ignored;
    const auto full = [&](const std::string& path) {
        // weakly_canonical resolves the part of the path that exists and tidies the rest, so
        // "new.gif" and "./NEW.GIF" come out equal before either file is there.
        return upperCase(
            std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored)
                .string());
    };
    return full(hostPathA) == full(hostPathB);
}

bool hostNamesIgnoreCase() {
    return false;
}

}  // namespace platform
