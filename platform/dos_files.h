// Text files the DOS way: lines end at CR LF, LF, a lone CR or CR CR LF; a
// Ctrl-Z ends the file; written lines end in CR LF and no Ctrl-Z is written.
// Every operation answers 0 or the DOS error number of its failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_replacement.h"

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
    std::size_t lineEndFrom(std::size_t from);
    void skipLineEnd();

    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    std::size_t nextLineFeed_ = kUnknown;  // the first LF at or after begin_, or end_
    bool sourceEnded_ = false;             // the file's end, its first Ctrl-Z or a failed read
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

    // Starts a new file, or the new contents of an existing one (found without
    // regard to letter case, and keeping its name). The file takes the name
    // only at a close without error; until then the old one stays as it was.
    int create(std::string_view dosName);

    // Opens an existing file for adding at the end of its text, its first
    // Ctrl-Z, so that the lines added are read with the rest. End marks after
    // the text are cut off; anything else after the Ctrl-Z stays, byte for
    // byte, after the lines added (the file is then written anew, whole or
    // not at all). When adding fails, the file gets back what it held.
    int openAppend(std::string_view dosName);

    // After openAppend: the text kept ends inside a line (no line end after
    // its last character), as a file edited by hand may.
    bool lastLineUnfinished() const { return lastLineUnfinished_; }

    int write(std::string_view text);
    int writeLine(std::string_view text);  // the text, then CR LF

    // Ends the writing. After an error (also one met by an earlier write) a
    // created file is dropped and an added-to file is put back: the error is
    // answered and nothing of the run's writing stays.
    int close();

    // Drops what was written: a created file is not made, an added-to file is
    // put back as it was. The destructor does the same for a file not closed.
    void discard();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& hostPath() const { return hostPath_; }

  private:
    int flush();
    void putBackAddedFile();

    int fd_ = -1;
    std::string buffer_;
    std::string hostPath_;
    int pendingError_ = 0;
    bool lastLineUnfinished_ = false;

    FileReplacement replacement_;  // for a created file, or one written anew
    std::string keptTail_;         // its bytes from the first Ctrl-Z on, written last
    bool adding_ = false;          // for an added-to file: where its text ended,
    std::uint64_t textEnd_ = 0;    // and the bytes from there on (a Ctrl-Z and
    std::string cutTail_;          // what followed it), to put back on a failure
};

}  // namespace platform
