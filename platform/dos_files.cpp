#include "dos_files.h"

#include "directory_cache.h"
#include "dos_error.h"
#include "host_file.h"
#include "host_paths.h"

namespace platform {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kWriteBufferSize = 64 * 1024;

}  // namespace

int DosTextReader::open(std::string_view dosName) {
    close();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = host_file::open(hostPath_, host_file::Mode::Read, error);
    if (fd < 0)
        return error;
    // Text files are read whole: PAR files are small, and one read is fastest.
    data_.clear();
    position_ = 0;
    char chunk[65536];
    for (;;) {
        long long got = host_file::readSome(fd, chunk, sizeof chunk);
        if (got < 0) {
            host_file::close(fd);
            data_.clear();
            return dos_error::kDiskReadError;
        }
        if (got == 0)
            break;
        data_.append(chunk, static_cast<std::size_t>(got));
    }
    host_file::close(fd);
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
    discard();
}

int DosTextWriter::create(std::string_view dosName) {
    discard();
    hostPath_ = resolveHostPath(dosName);
    if (int error = replacement_.begin(hostPath_); error != 0)
        return error;
    fd_ = replacement_.fd();
    buffer_.clear();
    pendingError_ = 0;
    return 0;
}

int DosTextWriter::openAppend(std::string_view dosName) {
    discard();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = host_file::open(hostPath_, host_file::Mode::Update, error);
    if (fd < 0)
        return error;
    // The text ends at the first Ctrl-Z, wherever it is: lines added after a
    // later one would never be read.
    std::string contents;
    char chunk[65536];
    for (std::uint64_t at = 0;;) {
        long long got = host_file::readAt(fd, chunk, sizeof chunk, at);
        if (got < 0) {
            host_file::close(fd);
            return dos_error::kDiskReadError;
        }
        if (got == 0)
            break;
        contents.append(chunk, static_cast<std::size_t>(got));
        at += static_cast<std::uint64_t>(got);
    }
    const std::size_t ctrlZ = contents.find(kCtrlZ);
    const std::size_t textEnd = ctrlZ == std::string::npos ? contents.size() : ctrlZ;
    if (!host_file::truncate(fd, textEnd) || !host_file::seekTo(fd, textEnd)) {
        host_file::close(fd);
        return dos_error::kDiskWriteError;
    }
    const char last = textEnd == 0 ? '\n' : contents[textEnd - 1];
    lastLineUnfinished_ = last != '\n' && last != '\r';
    cutTail_ = contents.substr(textEnd);
    textEnd_ = textEnd;
    adding_ = true;
    fd_ = fd;
    buffer_.clear();
    pendingError_ = 0;
    return 0;
}

void DosTextWriter::putBackAddedFile() {
    // Back to the length before the run, with the Ctrl-Z tail that was cut.
    if (host_file::truncate(fd_, textEnd_) && !cutTail_.empty() &&
        host_file::seekTo(fd_, textEnd_)) {
        host_file::writeAll(fd_, cutTail_.data(), cutTail_.size());
    }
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
        pendingError_ = host_file::writeAll(fd_, buffer_.data(), buffer_.size());
    }
    buffer_.clear();
    return pendingError_;
}

int DosTextWriter::close() {
    if (fd_ < 0)
        return 0;
    int error = flush();
    if (adding_) {
        if (error != 0)
            putBackAddedFile();
        if (!host_file::close(fd_) && error == 0)
            error = dos_error::kDiskWriteError;
    } else if (error != 0) {
        replacement_.discard();
    } else {
        error = replacement_.commit();
        if (error == 0)
            noteFileCreated(hostPath_);
    }
    fd_ = -1;
    adding_ = false;
    cutTail_.clear();
    buffer_.clear();
    pendingError_ = 0;
    return error;
}

void DosTextWriter::discard() {
    if (fd_ >= 0 && adding_) {
        putBackAddedFile();
        host_file::close(fd_);
    }
    replacement_.discard();
    fd_ = -1;
    adding_ = false;
    cutTail_.clear();
    buffer_.clear();
    pendingError_ = 0;
}

int deleteDosFile(std::string_view dosName) {
    std::string hostPath = resolveHostPath(dosName);
    if (int error = host_file::remove(hostPath); error != 0)
        return error;
    noteFileRemoved(hostPath);
    return 0;
}

}  // namespace platform
