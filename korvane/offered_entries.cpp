#include "korvane/offered_entries.h"

#include "platform/letter_case.h"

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

// The done list knows an entry by its reference, upper-cased; a name that an
// older run cut to 15 characters stands for the entries beginning with it.
constexpr std::size_t kOlderNameLength = 15;

std::string entryKey(std::string_view upperName) {
    return std::string(platform::fractintEntryReference(upperName));
}

}  // namespace

OfferedEntries::OfferedEntries(RunState& state, platform::DosTextReader& file)
    : state_(state), entries_(file) {
    for (int i = 0; i < state.doneCount; ++i) {
        const DoneRecord& record = state.doneTable[static_cast<std::size_t>(i)];
        if (!record.name.empty())
            pictureNames_.recordEarlier(entryKey(record.name.view()), record.gifName.view());
        if (record.name.size() == kOlderNameLength)
            olderNames_.insert(record.name.str());
    }
}

std::optional<OfferedEntry> OfferedEntries::next() {
    while (std::optional<platform::ParEntry> entry = entries_.next()) {
        if (entry->kind != platform::EntryKind::picture)
            continue;
        if (entry->noLine != platform::NoLineReason::none) {
            noteWithoutLine(state_, *entry);
            return OfferedEntry{std::move(*entry), std::string()};
        }
        std::string key = entryKey(platform::upperCase(entry->reference));
        if (key.size() > kOlderNameLength && !pictureNames_.hasEarlier(key) &&
            olderNames_.count(key.substr(0, kOlderNameLength)) != 0)
            key.resize(kOlderNameLength);
        std::string pictureName =
            pictureNames_.giveTo(key, platform::pictureNameFromEntry(entry->reference));
        return OfferedEntry{std::move(*entry), std::move(pictureName)};
    }
    return std::nullopt;
}

}  // namespace korvane
