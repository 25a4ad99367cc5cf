#include "platform/dos_files.h"

#include <algorithm>
#include <cstring>

#include "platform/directory_cache.h"
#include "platform/dos_error.h"
#include "platform/host_file.h"
#include "platform/host_paths.h"

namespace platform {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kWriteBufferSize = 64 * 1024;

}  // namespace

DosTextReader::DosTextReader(std::size_t bufferSize)
    : bufferSize_(bufferSize > 0 ? bufferSize : 1) {}

DosTextReader::~DosTextReader() {
    close();
}

int DosTextReader::open(std::string_view dosName) {
    close();
    if (dosName.empty())
        return dos_error::kFileNotFound;  // as the writer answers it
    hostPath_ = resolveHostPath(dosName);
    int error = 0;
    int fd = host_file::open(hostPath_, host_file::Mode::Read, error);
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
    nextLineFeed_ = kUnknown;
    if (sourceEnded_)
        return false;
    long long got = host_file::readSome(fd_, buffer_.get(), bufferSize_);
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
    // spans; only its first maxLength bytes are kept.
    for (;;) {
        const char* data = buffer_.get();
        const std::size_t stop = lineEndFrom(begin_);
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

// Where the line that starts at `from` ends: its first CR or LF, or the end
// of the buffer. Two memchr calls instead of a loop over every byte; the LF
// found is kept for the lines before it, so that a file of CR line ends alone
// is not searched to the buffer's end for an LF once per line.
std::size_t DosTextReader::lineEndFrom(std::size_t from) {
    const char* data = buffer_.get();
    if (nextLineFeed_ < from || nextLineFeed_ > end_) {
        const void* lineFeed = std::memchr(data + from, '\n', end_ - from);
        nextLineFeed_ = lineFeed != nullptr
                            ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data)
                            : end_;
    }
    const void* carriageReturn = std::memchr(data + from, '\r', nextLineFeed_ - from);
    return carriageReturn != nullptr
               ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - data)
               : nextLineFeed_;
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
        host_file::close(fd_);
    fd_ = -1;
    begin_ = 0;
    end_ = 0;
    sourceEnded_ = false;
    pendingEmptyLines_ = 0;
    readError_ = 0;
    return error;
}

DosTextWriter::~DosTextWriter() {
    discard();
}

int DosTextWriter::create(std::string_view dosName) {
    discard();
    // An empty name names no file; the host calls disagree on which error
    // that is, so it is answered here, the same on every system.
    if (dosName.empty())
        return dos_error::kFileNotFound;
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
    if (dosName.empty())
        return dos_error::kFileNotFound;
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
    const char last = textEnd == 0 ? '\n' : contents[textEnd - 1];
    lastLineUnfinished_ = last != '\n' && last != '\r';
    buffer_.clear();
    pendingError_ = 0;
    if (contents.find_first_not_of(kCtrlZ, textEnd) != std::string::npos) {
        // More than end marks after the text: the file is written anew, the
        // lines added between the text and its Ctrl-Z, what follows kept.
        host_file::close(fd);
        if (int refused = replacement_.begin(hostPath_); refused != 0)
            return refused;
        fd_ = replacement_.fd();
        keptTail_ = contents.substr(textEnd);
        contents.resize(textEnd);
        buffer_ = std::move(contents);
        return 0;
    }
    // Only end marks after the text, or none: they are cut and the lines
    // added in place.
    if (!host_file::truncate(fd, textEnd) || !host_file::seekTo(fd, textEnd)) {
        host_file::close(fd);
        return dos_error::kDiskWriteError;
    }
    cutTail_ = contents.substr(textEnd);
    textEnd_ = textEnd;
    adding_ = true;
    fd_ = fd;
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
    } else {
        if (error == 0 && !keptTail_.empty())
            error = host_file::writeAll(fd_, keptTail_.data(), keptTail_.size());
        if (error != 0) {
            replacement_.discard();
        } else {
            error = replacement_.commit();
            if (error == 0)
                noteFileCreated(hostPath_);
        }
    }
    fd_ = -1;
    adding_ = false;
    cutTail_.clear();
    keptTail_.clear();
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
    keptTail_.clear();
    buffer_.clear();
    pendingError_ = 0;
}

}  // namespace platform
