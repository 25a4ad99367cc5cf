// The DOS directory search (find first / find next) over a kept listing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/directory_cache.h"
#include "platform/dos_names.h"

namespace platform {

struct DosSearchResult {
    std::string name;      // the DOS form of the found name, in capitals
    std::string hostPath;  // where it lies on the disk
    std::uint8_t attributes = 0;
};

// Searches a directory for the names matching the last part of a path (DOS
// wildcards allowed). Only valid 8.3 names are seen; hidden, system and
// directory entries only when the attribute mask holds them. Entries come in
// the directory's own order.
class DosDirectorySearch {
  public:
    bool findFirst(std::string_view dosPathPattern, std::uint8_t attributeMask);
    bool findNext();
    const DosSearchResult& current() const { return current_; }

  private:
    bool advance();

    std::string directory_;
    std::string pattern_;
    DosPattern compiledPattern_{""};
    std::uint8_t mask_ = 0;
    std::size_t nextIndex_ = 0;
    const DirectoryListing* listing_ = nullptr;
    DosSearchResult current_;
};

// True when a directory search for the path finds an entry of any kind
// (attribute mask 63), wildcards included. Answered from the kept listing.
bool dosEntryExists(std::string_view dosPath);

}  // namespace platform
