#include "platform/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_error.h"

namespace platform::host_file {

int open(const std::string& hostPath, Mode mode, int& error) {
    error = 0;
    int flags = mode == Mode::Read ? O_RDONLY : O_RDWR;
    // Opened without waiting, so that a named pipe cannot block.
    int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error =
            errno == ENXIO ? dos_error::kAccessDenied : dos_error::fromOpenErrno(errno, hostPath);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = dos_error::kAccessDenied;
        return -1;
    }
    // O_NONBLOCK is left set: it changes nothing for a regular file, and
    // clearing it would cost two more calls for every file opened.
    return fd;
}

long long readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd, buffer, size);
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}

long long readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    for (;;) {
        ssize_t got = pread(fd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}

int writeAll(int fd, const char* data, std::size_t size) {
    // A write may take only part of the data: if 600 of 1000 bytes go out, the next round starts
    // 600 further on with 400 left.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return dos_error::kDiskWriteError;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

std::optional<std::uint64_t> size(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

bool truncate(int fd, std::uint64_t size) {
    return ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool seekTo(int fd, std::uint64_t offset) {
    return lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

bool close(int fd) {
    return ::close(fd) == 0;
}

int remove(const std::string& hostPath) {
    if (::unlink(hostPath.c_str()) != 0)
        return dos_error::fromOpenErrno(errno, hostPath);
    return 0;
}

int renameOver(const std::string& fromPath, const std::string& toPath) {
    if (std::rename(fromPath.c_str(), toPath.c_str()) != 0)
        return dos_error::fromOpenErrno(errno, toPath);
    return 0;
}

}  // namespace platform::host_file
