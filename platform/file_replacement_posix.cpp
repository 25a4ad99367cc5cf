#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dos_error.h"

namespace platform {
namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is followed: the file it points to gets the new contents,
// as writing through the link would give them.
std::string followLink(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// New files get the permissions an ordinary create would give them.
mode_t defaultMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A hidden name beside the target, free at the moment: ".NAME.BAT.1234.0".
std::string freePendingName(const std::string& target) {
    const std::string folder = folderOf(target);
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned counter = 0;
    for (;;) {
        std::string candidate = (folder == "." && slash == std::string::npos ? "" : folder + "/") +
                                "." + base + "." + std::to_string(getpid()) + "." +
                                std::to_string(counter++);
        struct stat info {};
        if (lstat(candidate.c_str(), &info) != 0)
            return candidate;
    }
}

}  // namespace

int FileReplacement::begin(const std::string& hostPath) {
    discard();
    target_ = followLink(hostPath);
    mode_t mode = defaultMode();
    bool keepOwner = false;
    struct stat existing {};
    if (stat(target_.c_str(), &existing) == 0) {
        // Opening for writing, without emptying, asks what creating would ask:
        // a write-protected file or a folder is refused as before.
        int probe = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0)
            return errno == ENXIO ? dos_error::kAccessDenied
                                  : dos_error::fromOpenErrno(errno, target_);
        struct stat info {};
        if (fstat(probe, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
            ::close(probe);
            return dos_error::kAccessDenied;
        }
        if (!S_ISREG(info.st_mode)) {
            fcntl(probe, F_SETFL, fcntl(probe, F_GETFL) & ~O_NONBLOCK);
            fd_ = probe;
            direct_ = true;
            return 0;
        }
        ::close(probe);
        mode = info.st_mode & 07777;
        keepOwner = true;
    }

    const std::string folder = folderOf(target_);
    // An unnamed file leaves nothing behind when the run is killed; where the
    // file system has none, a hidden named one is used.
    if (access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        unnamed_ = fd_ >= 0;
    }
    if (fd_ < 0) {
        pendingPath_ = freePendingName(target_);
        fd_ = ::open(pendingPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            int error = dos_error::fromOpenErrno(errno, target_);
            pendingPath_.clear();
            return error;
        }
    }
    fchmod(fd_, mode);
    if (keepOwner && fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
        // Only the owner may give a file away; the file is then the writer's own.
    }
    return 0;
}

int FileReplacement::commit() {
    if (fd_ < 0)
        return dos_error::kAccessDenied;
    if (direct_) {
        int error = ::close(fd_) == 0 ? 0 : dos_error::kDiskWriteError;
        fd_ = -1;
        direct_ = false;
        return error;
    }
    if (unnamed_) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        // A new name is given in one step; an existing file is replaced by a
        // rename from a name of its own, as a link cannot replace a file.
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            unnamed_ = false;
            int closed = ::close(fd_);
            fd_ = -1;
            return closed == 0 ? 0 : dos_error::kDiskWriteError;
        }
        std::string pending = freePendingName(target_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pending.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            int error = dos_error::fromOpenErrno(errno, target_);
            discard();
            return error;
        }
        pendingPath_ = pending;
        unnamed_ = false;
    }
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        discard();
        return dos_error::kDiskWriteError;
    }
    if (std::rename(pendingPath_.c_str(), target_.c_str()) != 0) {
        int error = dos_error::fromOpenErrno(errno, target_);
        discard();
        return error;
    }
    pendingPath_.clear();
    return 0;
}

void FileReplacement::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!pendingPath_.empty())
        ::unlink(pendingPath_.c_str());
    pendingPath_.clear();
    direct_ = false;
    unnamed_ = false;
}

}  // namespace platform
