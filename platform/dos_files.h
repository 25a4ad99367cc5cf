// Text files the DOS way: lines end at CR LF, LF, a lone CR or CR CR LF; a
// Ctrl-Z ends the file; written lines end in CR LF and no Ctrl-Z is written.
// Every operation answers 0 or the DOS error number of its failure.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Reads a text file one line at a time through a buffer of fixed size, so
// that the memory a read takes does not grow with the file: a PAR file of
// many megabytes costs no more than a small one.
class DosTextReader {
  public:
    static constexpr std::size_t kDefaultBufferSize = 64 * 1024;

    explicit DosTextReader(std::size_t bufferSize = kDefaultBufferSize);
    DosTextReader(const DosTextReader&) = delete;
    DosTextReader& operator=(const DosTextReader&) = delete;
    ~DosTextReader();

    // Opens an existing file, its name found without regard to letter case.
    int open(std::string_view dosName);

    // True when no line is left: at the end of the data or at a Ctrl-Z.
    bool atEnd() const;

    // Reads the next line; a line longer than maxLength keeps its first
    // maxLength bytes and the rest is skipped. Returns false when no line was
    // left (the line is then empty). A failed read ends the text; close()
    // then reports it.
    bool readLine(std::string& line, std::size_t maxLength = 255);

    // 0, or the read error (100) that ended the text early.
    int close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& hostPath() const { return hostPath_; }

  private:
    bool refill();
    void skipLineEnd();

    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool sourceEnded_ = false;  // the file's end, its first Ctrl-Z or a failed read
    // A run of CRs without an LF after it ends one line per CR; the lines
    // after the first are empty and still to be handed out.
    std::size_t pendingEmptyLines_ = 0;
    int readError_ = 0;
    int fd_ = -1;
    std::string hostPath_;
};

class DosTextWriter {
  public:
    DosTextWriter() = default;
    DosTextWriter(const DosTextWriter&) = delete;
    DosTextWriter& operator=(const DosTextWriter&) = delete;
    ~DosTextWriter();

    // Creates the file, or empties an existing one (found without regard to case).
    int create(std::string_view dosName);

    // Opens an existing file for adding at its end; a Ctrl-Z within its last
    // 128 bytes is cut off first, at the first such byte.
    int openAppend(std::string_view dosName);

    // After openAppend: the text kept ends inside a line (no line end after
    // its last character), as a file edited by hand may.
    bool lastLineUnfinished() const { return lastLineUnfinished_; }

    int write(std::string_view text);
    int writeLine(std::string_view text);  // the text, then CR LF
    int close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& hostPath() const { return hostPath_; }

  private:
    int flush();

    int fd_ = -1;
    std::string buffer_;
    std::string hostPath_;
    int pendingError_ = 0;
    bool lastLineUnfinished_ = false;
};

// Deletes a file; 0 or the DOS error number.
int deleteDosFile(std::string_view dosName);

}  // namespace platform
