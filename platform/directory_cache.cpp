#include "directory_cache.h"

#include <map>
#include <memory>

#include "dos_names.h"
#include "folder_reading.h"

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

}  // namespace

DirectoryListing::DirectoryListing(const std::string& directory) {
    entries_.reserve(1024);
    exists_ = readFolder(directory, [this](const std::string& name, bool isDirectory) {
        addEntry(name, isDirectory ? attribute::kDirectory : attribute::kArchive);
    });
}

const HostEntry* DirectoryListing::findIgnoringCase(std::string_view name) const {
    if (slots_.empty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    // Linear probing keeps entries of one name in the order they were added:
    // of several case variants on the disk, the first one read wins.
    for (std::size_t i = hashIgnoringCase(name) & mask; slots_[i] != 0; i = (i + 1) & mask) {
        const HostEntry& entry = entries_[slots_[i] - 1];
        if (!entry.removed && equalsUpperCased(entry.upperName, name))
            return &entry;
    }
    return nullptr;
}

void DirectoryListing::addToIndex(std::size_t entryIndex) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hashIgnoringCase(entries_[entryIndex].upperName) & mask;
    while (slots_[i] != 0)
        i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(entryIndex + 1);
}

void DirectoryListing::growIndex() {
    std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
    while (size < entries_.size() * 2)
        size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        addToIndex(i);
}

HostEntry* DirectoryListing::findExact(const std::string& hostName) {
    if (slots_.empty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hashIgnoringCase(hostName) & mask; slots_[i] != 0; i = (i + 1) & mask) {
        HostEntry& entry = entries_[slots_[i] - 1];
        if (entry.hostName == hostName)
            return &entry;
    }
    return nullptr;
}

void DirectoryListing::noteCreated(const std::string& hostName, std::uint8_t attributes) {
    if (HostEntry* entry = findExact(hostName)) {
        entry->removed = false;
        return;
    }
    addEntry(hostName, attributes);
}

void DirectoryListing::addEntry(const std::string& hostName, std::uint8_t attributes) {
    entries_.push_back(
        {hostName, upperCase(hostName), attributes, isValidDosName(hostName), false});
    if ((entries_.size()) * 2 > slots_.size()) {
        growIndex();
    } else {
        addToIndex(entries_.size() - 1);
    }
}

void DirectoryListing::noteRemoved(const std::string& hostName) {
    if (HostEntry* entry = findExact(hostName))
        entry->removed = true;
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
