#include "dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "directory_cache.h"
#include "dos_error.h"
#include "host_paths.h"

namespace platform {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kWriteBufferSize = 64 * 1024;

// Opens without waiting: a named pipe or socket in place of a text file would
// otherwise block the run for good. Such an entry is refused as DOS refuses
// a device it cannot use (access denied); files and character devices go on
// in ordinary blocking mode.
int openTextFile(const std::string& hostPath, int flags, int& error) {
    error = 0;
    int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error =
            errno == ENXIO ? dos_error::kAccessDenied : dos_error::fromOpenErrno(errno, hostPath);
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

}  // namespace

int DosTextReader::open(std::string_view dosName) {
    close();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = openTextFile(hostPath_, O_RDONLY, error);
    if (fd < 0)
        return error;
    // Text files are read whole: PAR files are small, and one read is fastest.
    data_.clear();
    position_ = 0;
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            data_.clear();
            return dos_error::kDiskReadError;
        }
        if (got == 0)
            break;
        data_.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // A Ctrl-Z ends the file.
    auto ctrlZ = data_.find(kCtrlZ);
    if (ctrlZ != std::string::npos)
        data_.resize(ctrlZ);
    open_ = true;
    return 0;
}

bool DosTextReader::atEnd() const {
    return !open_ || position_ >= data_.size();
}

bool DosTextReader::readLine(std::string& line, std::size_t maxLength) {
    line.clear();
    if (atEnd())
        return false;
    // A plain loop: find_first_of would call memchr once per byte of the line.
    std::size_t end = position_;
    const std::size_t size = data_.size();
    while (end < size && data_[end] != '\r' && data_[end] != '\n')
        ++end;
    line.assign(data_, position_, std::min(end - position_, maxLength));
    position_ = end;
    if (position_ < size) {
        if (data_[position_] == '\n') {
            ++position_;
        } else {
            // CR LF and CR CR LF end one line; a lone CR ends one too.
            std::size_t after = position_;
            while (after < size && data_[after] == '\r')
                ++after;
            if (after < size && data_[after] == '\n') {
                position_ = after + 1;
            } else {
                position_ += 1;
            }
        }
    }
    return true;
}

int DosTextReader::close() {
    open_ = false;
    data_.clear();
    position_ = 0;
    return 0;
}

DosTextWriter::~DosTextWriter() {
    if (fd_ >= 0)
        close();
}

int DosTextWriter::create(std::string_view dosName) {
    if (fd_ >= 0)
        close();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = openTextFile(hostPath_, O_WRONLY | O_CREAT | O_TRUNC, error);
    if (fd < 0)
        return error;
    fd_ = fd;
    buffer_.clear();
    pendingError_ = 0;
    noteFileCreated(hostPath_);
    return 0;
}

int DosTextWriter::openAppend(std::string_view dosName) {
    if (fd_ >= 0)
        close();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = openTextFile(hostPath_, O_RDWR, error);
    if (fd < 0)
        return error;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        ::close(fd);
        return dos_error::kDiskReadError;
    }
    off_t size = info.st_size;
    off_t tailStart = size > 128 ? size - 128 : 0;
    char tail[128];
    ssize_t got = pread(fd, tail, static_cast<std::size_t>(size - tailStart), tailStart);
    if (got < 0) {
        ::close(fd);
        return dos_error::kDiskReadError;
    }
    off_t keptEnd = size;
    for (ssize_t i = 0; i < got; ++i) {
        if (tail[i] == kCtrlZ) {
            keptEnd = tailStart + i;
            if (ftruncate(fd, keptEnd) != 0) {
                ::close(fd);
                return dos_error::kDiskWriteError;
            }
            break;
        }
    }
    char last = '\n';  // an empty file has no unfinished line
    if (keptEnd > tailStart) {
        last = tail[keptEnd - 1 - tailStart];
    } else if (keptEnd > 0 && pread(fd, &last, 1, keptEnd - 1) != 1) {
        ::close(fd);
        return dos_error::kDiskReadError;
    }
    lastLineUnfinished_ = last != '\n' && last != '\r';
    if (lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return dos_error::kDiskReadError;
    }
    fd_ = fd;
    buffer_.clear();
    pendingError_ = 0;
    return 0;
}

int DosTextWriter::write(std::string_view text) {
    if (fd_ < 0)
        return dos_error::kAccessDenied;
    if (pendingError_ != 0)
        return pendingError_;
    buffer_.append(text);
    if (buffer_.size() >= kWriteBufferSize)
        return flush();
    return 0;
}

int DosTextWriter::writeLine(std::string_view text) {
    int error = write(text);
    if (error != 0)
        return error;
    return write("\r\n");
}

int DosTextWriter::flush() {
    if (pendingError_ == 0 && !buffer_.empty()) {
        pendingError_ = writeAll(fd_, buffer_.data(), buffer_.size());
    }
    buffer_.clear();
    return pendingError_;
}

int DosTextWriter::close() {
    if (fd_ < 0)
        return 0;
    int error = flush();
    if (::close(fd_) != 0 && error == 0)
        error = dos_error::kDiskWriteError;
    fd_ = -1;
    pendingError_ = 0;
    return error;
}

int deleteDosFile(std::string_view dosName) {
    std::string hostPath = resolveHostPath(dosName);
    if (::unlink(hostPath.c_str()) != 0)
        return dos_error::fromOpenErrno(errno, hostPath);
    noteFileRemoved(hostPath);
    return 0;
}

}  // namespace platform
