// One read of a directory per run: the names of a folder are read once and
// kept, so that a run testing 100,000 GIF names in a folder of 100,000 files
// does not scan the folder per question. The program's own creates and
// deletes keep the kept listing up to date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace attribute {
inline constexpr std::uint8_t kReadOnly = 1;
inline constexpr std::uint8_t kHidden = 2;
inline constexpr std::uint8_t kSystem = 4;
inline constexpr std::uint8_t kVolumeLabel = 8;
inline constexpr std::uint8_t kDirectory = 16;
inline constexpr std::uint8_t kArchive = 32;
inline constexpr std::uint8_t kAny = 63;
}  // namespace attribute

struct HostEntry {
    std::string hostName;   // as on the disk
    std::string upperName;  // upper-cased, for comparisons without regard to case
    std::uint8_t attributes = 0;
    bool validDosName = false;  // only valid 8.3 names are seen by DOS searches
    bool removed = false;
};

class DirectoryListing {
  public:
    // Reads the directory ("" is the current one); a missing one reads as empty.
    explicit DirectoryListing(const std::string& directory);

    // Entries in the directory's own order (removed ones are marked, not erased).
    const std::vector<HostEntry>& entries() const { return entries_; }
    bool exists() const { return exists_; }

    // The entry whose name equals `name` without regard to letter case.
    const HostEntry* findIgnoringCase(std::string_view name) const;

    void noteCreated(const std::string& hostName, std::uint8_t attributes);
    void noteRemoved(const std::string& hostName);

  private:
    HostEntry* findExact(const std::string& hostName);  // removed ones too
    void addEntry(const std::string& hostName, std::uint8_t attributes);
    void addToIndex(std::size_t entryIndex);
    void growIndex();

    std::vector<HostEntry> entries_;
    // Open addressing over the upper-cased names: slot = entry index + 1, 0 = free.
    // Look-ups hash the name as they read it, so a question allocates nothing.
    std::vector<std::uint32_t> slots_;
    bool exists_ = false;
};

// The kept listing of a directory ("" or "dir/"), read at its first use.
const DirectoryListing& directoryListing(const std::string& directory);

// Tell the kept listings about a file the program itself created or deleted.
void noteFileCreated(const std::string& hostPath);
void noteFileRemoved(const std::string& hostPath);

// Forgets every kept listing (for tests that change a folder between calls).
void resetDirectoryCache();

}  // namespace platform
