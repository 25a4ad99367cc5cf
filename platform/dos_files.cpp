#include "dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

DosTextReader::DosTextReader(std::size_t bufferSize)
    : bufferSize_(bufferSize > 0 ? bufferSize : 1) {}

DosTextReader::~DosTextReader() {
    close();
}

int DosTextReader::open(std::string_view dosName) {
    close();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = openTextFile(hostPath_, O_RDONLY, error);
    if (fd < 0)
        return error;
    fd_ = fd;
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(bufferSize_);
    // The first bytes are read at once, so that a file that cannot be read
    // fails here, as a DOS open followed by its first read would.
    refill();
    if (readError_ != 0) {
        return close();
    }
    return 0;
}

// Reads the next piece of the file into the emptied buffer; false when
// nothing more is left to read.
bool DosTextReader::refill() {
    begin_ = 0;
    end_ = 0;
    if (sourceEnded_)
        return false;
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.get(), bufferSize_);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        if (got < 0)
            readError_ = dos_error::kDiskReadError;
        sourceEnded_ = true;
        return false;
    }
    end_ = static_cast<std::size_t>(got);
    // A Ctrl-Z ends the file.
    if (const void* ctrlZ = std::memchr(buffer_.get(), kCtrlZ, end_)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.get());
        sourceEnded_ = true;
    }
    return end_ > 0;
}

bool DosTextReader::atEnd() const {
    return fd_ < 0 || (pendingEmptyLines_ == 0 && begin_ == end_ && sourceEnded_);
}

bool DosTextReader::readLine(std::string& line, std::size_t maxLength) {
    line.clear();
    if (atEnd())
        return false;
    if (pendingEmptyLines_ > 0) {
        --pendingEmptyLines_;
        return true;
    }
    // The line's text up to its end, read across as many buffers as it
    // spans; only its first maxLength bytes are kept. A plain loop:
    // find_first_of would call memchr once per byte of the line.
    for (;;) {
        const char* data = buffer_.get();
        std::size_t stop = begin_;
        while (stop < end_ && data[stop] != '\r' && data[stop] != '\n')
            ++stop;
        if (line.size() < maxLength)
            line.append(data + begin_, std::min(stop - begin_, maxLength - line.size()));
        begin_ = stop;
        if (stop < end_) {
            skipLineEnd();
            break;
        }
        if (!refill())
            break;  // the last line, without a line end
    }
    // Look ahead, so that atEnd() knows whether another line follows.
    if (begin_ == end_)
        refill();
    return true;
}

// At a CR or LF: LF, CR LF and CR CR LF end one line; a CR with no LF after
// its run ends one line by itself, and each further CR of the run one more.
void DosTextReader::skipLineEnd() {
    if (buffer_[begin_++] == '\n')
        return;
    std::size_t furtherCarriageReturns = 0;
    for (;;) {
        while (begin_ < end_ && buffer_[begin_] == '\r') {
            ++furtherCarriageReturns;
            ++begin_;
        }
        if (begin_ < end_ || !refill())
            break;
    }
    if (begin_ < end_ && buffer_[begin_] == '\n') {
        ++begin_;
    } else {
        pendingEmptyLines_ = furtherCarriageReturns;
    }
}

int DosTextReader::close() {
    int error = readError_;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    begin_ = 0;
    end_ = 0;
    sourceEnded_ = false;
    pendingEmptyLines_ = 0;
    readError_ = 0;
    return error;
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
