// One read of a directory per run: the names of a folder are read once and
// kept, so that a run testing 100,000 GIF names in a folder of 100,000 files
// does not scan the folder per question. The program's own creates and
// deletes keep the kept listing up to date.
#pragma once

#include <cstdint>
#include <optional>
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

// One entry of a kept listing, seen through a view into the listing's block
// of names: valid until the program next creates or deletes a file there.
struct HostEntry {
    std::string_view hostName;  // as on the disk
    std::uint8_t attributes = 0;
    bool validDosName = false;  // only valid 8.3 names are seen by DOS searches
    bool removed = false;
};

// The names of one folder in one block of memory, each entry a record of
// eight bytes that points into it, and an index of 4-byte slots: a folder of
// 100,000 names costs about 3 MB, with no allocation per name.
class DirectoryListing {
  public:
    // Reads the directory ("" is the current one); a missing one reads as empty.
    explicit DirectoryListing(const std::string& directory);

    // Entries in the directory's own order (removed ones are marked, not
    // erased), from 0 to size() - 1.
    std::size_t size() const { return records_.size(); }
    HostEntry entry(std::size_t index) const;
    bool exists() const { return exists_; }

    // The entry whose name equals `name` without regard to letter case; of
    // several such names on the disk, the first one read. One hash probe,
    // nothing allocated.
    std::optional<HostEntry> findIgnoringCase(std::string_view name) const;

    void noteCreated(std::string_view hostName, std::uint8_t attributes);
    void noteRemoved(std::string_view hostName);

  private:
    struct Record {
        std::uint32_t nameOffset;  // into names_
        std::uint16_t nameLength;
        std::uint8_t attributes;
        std::uint8_t flags;  // kValidDosName, kRemoved
    };
    static constexpr std::uint8_t kValidDosName = 1;
    static constexpr std::uint8_t kRemoved = 2;

    std::string_view nameOf(const Record& record) const {
        return std::string_view(names_).substr(record.nameOffset, record.nameLength);
    }
    Record* findExact(std::string_view hostName);  // removed ones too
    void addEntry(std::string_view hostName, std::uint8_t attributes);
    void addToIndex(std::uint32_t recordIndex);
    void rebuildIndex();

    std::string names_;  // every name, one after the other
    std::vector<Record> records_;
    // Open addressing over the names without regard to case: slot = record
    // index + 1, 0 = free. Look-ups hash the name as they read it.
    std::vector<std::uint32_t> slots_;
    bool exists_ = false;
};

// The kept listing of a directory ("" or "dir/"), read at its first use.
const DirectoryListing& directoryListing(const std::string& directory);

// Tells the kept listings about a file the program itself created.
void noteFileCreated(const std::string& hostPath);

// Forgets every kept listing (for tests that change a folder between calls).
void resetDirectoryCache();

}  // namespace platform
