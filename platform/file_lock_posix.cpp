// The lock on Unix: flock on a descriptor of the file's own. An flock belongs
// to its open file, so the run's other descriptors of the same file (read,
// written, closed) leave it alone, as fcntl's locks would not.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/directory_cache.h"
#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "platform/host_paths.h"

namespace platform {
namespace {

// The file still bears its name: not replaced by another run meanwhile.
bool stillNamed(int fd, const std::string& hostPath) {
    struct stat held {
    }, named{};
    return fstat(fd, &held) == 0 && stat(hostPath.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

int FileLock::acquire(std::string_view dosName) {
    release();
    for (;;) {
        const std::string hostPath = resolveHostPath(dosName);
        int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(hostPath.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST)
                continue;  // another run made it first
            if (fd >= 0) {
                created_ = true;
                noteFileCreated(hostPath);
            }
        }
        if (fd < 0)
            return dos_error::fromOpenErrno(errno, hostPath);
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return dos_error::kAccessDenied;
        }
        int locked;
        do {
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            ::close(fd);
            return dos_error::kAccessDenied;
        }
        if (stillNamed(fd, hostPath)) {
            handle_ = fd;
            return 0;
        }
        ::close(fd);  // replaced while this run waited: lock the new file
    }
}

void FileLock::release() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));  // closing lets the lock go
    handle_ = -1;
}

}  // namespace platform
