#include "platform/directory_cache.h"

#include <map>
#include <memory>

#include "platform/dos_names.h"
#include "platform/folder_reading.h"

namespace platform {
namespace {

std::map<std::string, std::unique_ptr<DirectoryListing>>& cache() {
    static std::map<std::string, std::unique_ptr<DirectoryListing>> listings;
    return listings;
}

std::size_t hashIgnoringCase(std::string_view name) {
    std::size_t hash = 1469598103934665603ULL;  // FNV-1a over the upper-cased bytes
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(upperCaseLetter(c))) * 1099511628211ULL;
    // Names of a folder often differ only in a digit or two: mix all bits
    // down into the low ones that pick the slot.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    return hash;
}

// True when the two names are equal without regard to letter case.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperCaseLetter(a[i]) != upperCaseLetter(b[i]))
            return false;
    }
    return true;
}

}  // namespace

DirectoryListing::DirectoryListing(const std::string& directory) {
    exists_ = readFolder(directory, [this](const std::string& name, bool isDirectory) {
        addEntry(name, isDirectory ? attribute::kDirectory : attribute::kArchive);
    });
    // The index is built once the whole folder is read, at its final size.
    rebuildIndex();
}

HostEntry DirectoryListing::entry(std::size_t index) const {
    const Record& record = records_[index];
    return {nameOf(record), record.attributes, (record.flags & kValidDosName) != 0,
            (record.flags & kRemoved) != 0};
}

std::optional<HostEntry> DirectoryListing::findIgnoringCase(std::string_view name) const {
    if (slots_.empty())
        return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    // Linear probing keeps entries of one name in the order they were added:
    // of several case variants on the disk, the first one read wins.
    for (std::size_t i = hashIgnoringCase(name) & mask; slots_[i] != 0; i = (i + 1) & mask) {
        const std::uint32_t index = slots_[i] - 1;
        const Record& record = records_[index];
        if ((record.flags & kRemoved) == 0 && equalIgnoringCase(nameOf(record), name))
            return entry(index);
    }
    return std::nullopt;
}

void DirectoryListing::addToIndex(std::uint32_t recordIndex) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hashIgnoringCase(nameOf(records_[recordIndex])) & mask;
    while (slots_[i] != 0)
        i = (i + 1) & mask;
    slots_[i] = recordIndex + 1;
}

// At most half the slots are in use, so that a probe stays short.
void DirectoryListing::rebuildIndex() {
    std::size_t size = 64;
    while (size < records_.size() * 2)
        size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < records_.size(); ++i)
        addToIndex(static_cast<std::uint32_t>(i));
}

DirectoryListing::Record* DirectoryListing::findExact(std::string_view hostName) {
    if (slots_.empty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hashIgnoringCase(hostName) & mask; slots_[i] != 0; i = (i + 1) & mask) {
        Record& record = records_[slots_[i] - 1];
        if (nameOf(record) == hostName)
            return &record;
    }
    return nullptr;
}

void DirectoryListing::noteCreated(std::string_view hostName, std::uint8_t attributes) {
    if (Record* record = findExact(hostName)) {
        record->flags &= static_cast<std::uint8_t>(~kRemoved);
        return;
    }
    addEntry(hostName, attributes);
    if (records_.size() * 2 > slots_.size()) {
        rebuildIndex();
    } else {
        addToIndex(static_cast<std::uint32_t>(records_.size() - 1));
    }
}

// Appends the name to the block and its record to the list; the index is
// the caller's to update.
void DirectoryListing::addEntry(std::string_view hostName, std::uint8_t attributes) {
    const std::uint8_t flags = isValidDosName(hostName) ? kValidDosName : 0;
    records_.push_back({static_cast<std::uint32_t>(names_.size()),
                        static_cast<std::uint16_t>(hostName.size()), attributes, flags});
    names_.append(hostName);
}

void DirectoryListing::noteRemoved(std::string_view hostName) {
    if (Record* record = findExact(hostName))
        record->flags |= kRemoved;
}

const DirectoryListing& directoryListing(const std::string& directory) {
    auto& listings = cache();
    auto found = listings.find(directory);
    if (found == listings.end()) {
        found = listings.emplace(directory, std::make_unique<DirectoryListing>(directory)).first;
    }
    return *found->second;
}

void noteFileCreated(const std::string& hostPath) {
    FolderAndName split = splitAtLastSeparator(hostPath, "/");
    auto found = cache().find(std::string(split.folder));
    if (found != cache().end())
        found->second->noteCreated(std::string(split.name), attribute::kArchive);
}

void noteFileRemoved(const std::string& hostPath) {
    FolderAndName split = splitAtLastSeparator(hostPath, "/");
    auto found = cache().find(std::string(split.folder));
    if (found != cache().end())
        found->second->noteRemoved(std::string(split.name));
}

void resetDirectoryCache() {
    cache().clear();
}

}  // namespace platform
