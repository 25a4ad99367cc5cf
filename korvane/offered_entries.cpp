#include "korvane/offered_entries.h"

namespace korvane {
namespace {

// The notice names a few; the count tells the rest.
constexpr std::size_t kNamesKept = 8;

void noteWithoutLine(RunState& state, const platform::ParEntry& entry) {
    EntriesWithoutLine& group = state.withoutLine[static_cast<std::size_t>(entry.noLine)];
    ++group.count;
    if (group.firstNames.size() < kNamesKept)
        group.firstNames.push_back(entry.name);
}

}  // namespace

std::optional<OfferedEntry> OfferedEntries::next() {
    while (std::optional<platform::ParEntry> entry = entries_.next()) {
        if (entry->kind != platform::EntryKind::picture)
            continue;
        if (entry->noLine != platform::NoLineReason::none) {
            noteWithoutLine(state_, *entry);
            return OfferedEntry{std::move(*entry), std::string()};
        }
        std::string pictureName =
            pictureNames_.give(platform::pictureNameFromEntry(entry->reference));
        return OfferedEntry{std::move(*entry), std::move(pictureName)};
    }
    return std::nullopt;
}

}  // namespace korvane
