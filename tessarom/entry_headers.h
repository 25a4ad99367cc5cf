// The scanner of a PAR file: the entry headers in file order. A header is a
// line that opens an entry with "{"; lines inside an entry, ";" comment lines
// and blank lines are passed over.
#pragma once

#include <optional>
#include <string>

#include "platform/dos_files.h"

namespace tessarom {

class EntryHeaders {
  public:
    explicit EntryHeaders(platform::DosTextReader& file) : file_(file) {}

    // The name of the next entry (the text before its "{", trimmed,
    // upper-cased and cut before its first blank, possibly empty); nothing at
    // the end of the file.
    std::optional<std::string> next();

  private:
    platform::DosTextReader& file_;
    bool inEntry_ = false;
};

}  // namespace tessarom
