// Text files the DOS way: lines end at CR LF, LF, a lone CR or CR CR LF; a
// Ctrl-Z ends the file; written lines end in CR LF and no Ctrl-Z is written.
// Every operation answers 0 or the DOS error number of its failure.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class DosTextReader {
  public:
    // Opens an existing file, its name found without regard to letter case.
    int open(std::string_view dosName);

    // True when no line is left: at the end of the data or at a Ctrl-Z.
    bool atEnd() const;

    // Reads the next line; a line longer than maxLength keeps its first
    // maxLength bytes and the rest is skipped. Returns false when no line was
    // left (the line is then empty).
    bool readLine(std::string& line, std::size_t maxLength = 255);

    int close();
    bool isOpen() const { return open_; }
    const std::string& hostPath() const { return hostPath_; }

  private:
    std::string data_;
    std::size_t position_ = 0;
    std::string hostPath_;
    bool open_ = false;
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
