// How the new file is made on a POSIX system: an unnamed file (Linux's
// O_TMPFILE) where the system and the file system have them, else a hidden
// named one.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/host_file.h"

namespace platform {
namespace {

#ifdef O_TMPFILE
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
#endif

// A symbolic link is followed, link after link, to the path it names: that
// file gets the new contents, as writing through the link would give them,
// and is created when it does not exist yet; the link stays. Answers 0 or
// ELOOP for a link that never ends (a loop, or one too long a chain).
int followLinks(const std::string& path, std::string& result) {
    constexpr int kMostLinks = 40;  // as the kernel allows in one path
    result = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (lstat(result.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        if (links == kMostLinks)
            return ELOOP;
        std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
        const ssize_t length = readlink(result.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size())
            return 0;  // gone or growing meanwhile: the open below tells
        target.resize(static_cast<std::size_t>(length));
        const auto slash = result.rfind('/');
        if (target.front() != '/' && slash != std::string::npos)
            target = result.substr(0, slash + 1) + target;
        result = target;
    }
}

// New files get the permissions an ordinary create would give them.
mode_t defaultMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

int FileReplacement::begin(const std::string& hostPath) {
    discard();
    if (followLinks(hostPath, target_) != 0)
        return dos_error::fromOpenErrno(ELOOP, hostPath);
    removeStalePendingFiles(target_);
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

    // An unnamed file leaves nothing behind when the run is killed; where the
    // file system has none, a hidden named one is used. Unnamed files are
    // Linux's (O_TMPFILE, named at the commit through /proc); other systems,
    // the BSDs and macOS, always take the named one.
#ifdef O_TMPFILE
    if (access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        unnamed_ = fd_ >= 0;
    }
#endif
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

// The unnamed file gets the target's name in one step where the target is
// new; an existing target is replaced by a rename from a name of its own, as
// a link cannot replace a file.
int FileReplacement::commitUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    unnamed_ = false;
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        const bool closed = host_file::close(fd_);
        fd_ = -1;
        return closed ? 0 : dos_error::kDiskWriteError;
    }
    std::string pending = freePendingName(target_);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pending.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        int error = dos_error::fromOpenErrno(errno, target_);
        discard();
        return error;
    }
    pendingPath_ = pending;
    return commitPending();
}

}  // namespace platform
