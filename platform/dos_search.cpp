/*
 * Walks a folder's kept listing and hands out the entries that fit a pattern and an attribute
 * mask, one per call. findFirst stores the folder, pattern, mask and listing and sets the position
 * to 0; findNext goes on from there, and both leave the search itself to advance. Both empty the
 * current result first, so a failed call leaves no old match behind.
 */
#include "platform/dos_search.h"

#include "platform/dos_names.h"
#include "platform/host_paths.h"

namespace platform {
namespace {

bool attributesAllowed(std::uint8_t attributes, std::uint8_t mask) {
    constexpr std::uint8_t kSpecial =
        attribute::kHidden | attribute::kSystem | attribute::kDirectory | attribute::kVolumeLabel;
    // An entry passes when each special bit it has is also in the mask: a hidden directory needs
    // both bits there. Other bits never keep an entry out.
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
    // Only a pointer is kept, so the listing must outlive the search.
    listing_ = &directoryListing(directory_);
    if (pattern_.empty())
        return false;
    return advance();
}

bool DosDirectorySearch::findNext() {
    // Without an earlier findFirst there is no listing to walk.
    if (listing_ == nullptr)
        return false;
    current_ = {};
    return advance();
}

bool DosDirectorySearch::advance() {
    if (!hasWildcards(pattern_)) {
        // A plain name: one look-up instead of a walk through the folder.
        if (nextIndex_ > 0)
            return false;
        // Moving the position to the end marks the single look-up as spent, so a following
        // findNext does not report the same file twice.
        nextIndex_ = listing_->size();
        auto entry = listing_->findIgnoringCase(pattern_);
        if (!entry || !entry->validDosName || !attributesAllowed(entry->attributes, mask_))
            return false;
        current_ = {upperCase(entry->hostName), directory_ + std::string(entry->hostName),
                    entry->attributes};
        return true;
    }
    while (nextIndex_ < listing_->size()) {
        // The position moves on before the tests, so a refused entry is not met again by the next
        // call.
        const HostEntry entry = listing_->entry(nextIndex_++);
        if (entry.removed || !entry.validDosName)
            continue;
        if (!attributesAllowed(entry.attributes, mask_))
            continue;
        // A valid DOS name is short enough to be upper-cased without allocating.
        std::string upperName = upperCase(entry.hostName);
        if (!compiledPattern_.matchesUpper(upperName))
            continue;
        current_ = {std::move(upperName), directory_ + std::string(entry.hostName),
                    entry.attributes};
        return true;
    }
    return false;
}

bool dosEntryExists(std::string_view dosPath) {
    DosDirectorySearch search;
    return search.findFirst(dosPath, attribute::kAny);
}

}  // namespace platform
