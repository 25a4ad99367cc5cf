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
    if (fd_ >= 0)
        close();
}

int DosTextWriter::create(std::string_view dosName) {
    if (fd_ >= 0)
        close();
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = host_file::open(hostPath_, host_file::Mode::CreateEmpty, error);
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
    int fd = host_file::open(hostPath_, host_file::Mode::Update, error);
    if (fd < 0)
        return error;
    const auto fail = [fd](int dosError) {
        host_file::close(fd);
        return dosError;
    };
    std::optional<std::uint64_t> size = host_file::size(fd);
    if (!size)
        return fail(dos_error::kDiskReadError);
    std::uint64_t tailStart = *size > 128 ? *size - 128 : 0;
    char tail[128];
    long long got =
        host_file::readAt(fd, tail, static_cast<std::size_t>(*size - tailStart), tailStart);
    if (got < 0)
        return fail(dos_error::kDiskReadError);
    std::uint64_t keptEnd = *size;
    for (long long i = 0; i < got; ++i) {
        if (tail[i] == kCtrlZ) {
            keptEnd = tailStart + static_cast<std::uint64_t>(i);
            if (!host_file::truncate(fd, keptEnd))
                return fail(dos_error::kDiskWriteError);
            break;
        }
    }
    char last = '\n';  // an empty file has no unfinished line
    if (keptEnd > tailStart) {
        last = tail[keptEnd - 1 - tailStart];
    } else if (keptEnd > 0 && host_file::readAt(fd, &last, 1, keptEnd - 1) != 1) {
        return fail(dos_error::kDiskReadError);
    }
    lastLineUnfinished_ = last != '\n' && last != '\r';
    if (!host_file::seekToEnd(fd))
        return fail(dos_error::kDiskReadError);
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
        pendingError_ = host_file::writeAll(fd_, buffer_.data(), buffer_.size());
    }
    buffer_.clear();
    return pendingError_;
}

int DosTextWriter::close() {
    if (fd_ < 0)
        return 0;
    int error = flush();
    if (!host_file::close(fd_) && error == 0)
        error = dos_error::kDiskWriteError;
    fd_ = -1;
    pendingError_ = 0;
    return error;
}

int deleteDosFile(std::string_view dosName) {
    std::string hostPath = resolveHostPath(dosName);
    if (int error = host_file::remove(hostPath); error != 0)
        return error;
    noteFileRemoved(hostPath);
    return 0;
}

}  // namespace platform
