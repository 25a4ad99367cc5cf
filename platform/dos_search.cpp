#include "dos_search.h"

#include "dos_names.h"
#include "host_paths.h"

namespace platform {
namespace {

bool attributesAllowed(std::uint8_t attributes, std::uint8_t mask) {
    constexpr std::uint8_t kSpecial =
        attribute::kHidden | attribute::kSystem | attribute::kDirectory | attribute::kVolumeLabel;
    return (attributes & kSpecial & ~mask) == 0;
}

}  // namespace

bool DosDirectorySearch::findFirst(std::string_view dosPathPattern, std::uint8_t attributeMask) {
    current_ = {};
    SplitPath split = splitHostPath(dosPathPattern);
    directory_ = resolveHostFolder(split.directory);
    pattern_ = split.name;
    compiledPattern_ = DosPattern(pattern_);
    mask_ = attributeMask;
    nextIndex_ = 0;
    listing_ = &directoryListing(directory_);
    if (pattern_.empty())
        return false;
    return advance();
}

bool DosDirectorySearch::findNext() {
    if (listing_ == nullptr)
        return false;
    current_ = {};
    return advance();
}

bool DosDirectorySearch::advance() {
    const auto& entries = listing_->entries();
    if (!hasWildcards(pattern_)) {
        // A plain name: one look-up instead of a walk through the folder.
        if (nextIndex_ > 0)
            return false;
        nextIndex_ = entries.size();
        const HostEntry* entry = listing_->findIgnoringCase(pattern_);
        if (entry == nullptr || !entry->validDosName ||
            !attributesAllowed(entry->attributes, mask_)) {
            return false;
        }
        current_ = {entry->upperName, directory_ + entry->hostName, entry->attributes};
        return true;
    }
    while (nextIndex_ < entries.size()) {
        const HostEntry& entry = entries[nextIndex_++];
        if (entry.removed || !entry.validDosName)
            continue;
        if (!attributesAllowed(entry.attributes, mask_))
            continue;
        if (!compiledPattern_.matchesUpper(entry.upperName))
            continue;
        current_ = {entry.upperName, directory_ + entry.hostName, entry.attributes};
        return true;
    }
    return false;
}

bool dosEntryExists(std::string_view dosPath) {
    DosDirectorySearch search;
    return search.findFirst(dosPath, attribute::kAny);
}

}  // namespace platform
