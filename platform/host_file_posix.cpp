#include "host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos_error.h"

namespace platform::host_file {
namespace {

// ENOENT tells "file not found" from "path not found" by its folder.
int dosErrorOf(int errnoValue, const std::string& hostPath) {
    switch (errnoValue) {
        case ENOENT: {
            auto slash = hostPath.rfind('/');
            if (slash == std::string::npos)
                return dos_error::kFileNotFound;
            std::string directory = slash == 0 ? "/" : hostPath.substr(0, slash);
            struct stat info {};
            if (stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                return dos_error::kFileNotFound;
            return dos_error::kPathNotFound;
        }
        case ENOTDIR:
        case ENAMETOOLONG:
            return dos_error::kPathNotFound;
        case EMFILE:
        case ENFILE:
            return dos_error::kTooManyOpenFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return dos_error::kDiskWriteError;
        case EIO:
            return dos_error::kDiskReadError;
        case ENXIO:  // a named pipe that nobody writes to
        default:     // EACCES, EPERM, EISDIR, EROFS, ETXTBSY, EEXIST ...
            return dos_error::kAccessDenied;
    }
}

}  // namespace

int open(const std::string& hostPath, Mode mode, int& error) {
    error = 0;
    int flags = mode == Mode::Read          ? O_RDONLY
                : mode == Mode::CreateEmpty ? O_WRONLY | O_CREAT | O_TRUNC
                                            : O_RDWR;
    // Opened without waiting, so that a named pipe cannot block; files and
    // character devices then go on in ordinary blocking mode.
    int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = dosErrorOf(errno, hostPath);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
        S_ISSOCK(info.st_mode)) {
        ::close(fd);
        error = dos_error::kAccessDenied;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
    return pread(fd, buffer, size, static_cast<off_t>(offset));
}

int writeAll(int fd, const char* data, std::size_t size) {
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

bool seekToEnd(int fd) {
    return lseek(fd, 0, SEEK_END) >= 0;
}

bool close(int fd) {
    return ::close(fd) == 0;
}

int remove(const std::string& hostPath) {
    if (::unlink(hostPath.c_str()) != 0)
        return dosErrorOf(errno, hostPath);
    return 0;
}

}  // namespace platform::host_file
