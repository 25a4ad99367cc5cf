#include "platform/picture_names.h"

#include "platform/letter_case.h"

namespace platform {
namespace {

constexpr std::size_t kMaxPictureNameLength = 8;
constexpr std::int32_t kMaxRunningNumber = 9999999;
constexpr std::size_t kMaxRunningNumberDigits = 7;

// A character that DOS keeps in a file name (the point is no part of a
// picture name: a one-character name "." is no valid name either).
bool isPictureNameCharacter(char c) {
    return isValidDosName(std::string_view(&c, 1));
}

// FNV-1a over the key's bytes, its bits then mixed (splitmix64's finaliser).
std::uint64_t keyHash(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBull;
    hash ^= hash >> 31;
    return hash != 0 ? hash : 1;  // 0 marks a free slot
}

}  // namespace

bool isValidPictureName(std::string_view baseName) {
    return baseName.find('.') == std::string_view::npos && isValidDosName(baseName) &&
           !isDosDeviceName(baseName);
}

std::string pictureNameFromEntry(std::string_view entryName) {
    std::string name(entryName.substr(0, kMaxPictureNameLength));
    for (char& c : name) {
        if (!isPictureNameCharacter(c))
            c = '_';
    }
    return name;
}

bool DistinctPictureNames::isTaken(std::string_view candidate) const {
    const std::uint8_t* state = names_.find(packedUpperName(candidate));
    return (state != nullptr && (*state & (kGiven | kPromised)) != 0) || isDosDeviceName(candidate);
}

bool DistinctPictureNames::markGiven(std::string_view name) {
    auto [state, added] = names_.tryEmplace(packedUpperName(name), kGiven);
    if (added)
        return true;
    const bool wasGiven = (*state & kGiven) != 0;
    *state |= kGiven;
    return !wasGiven;
}

std::uint64_t DistinctPictureNames::earlierName(std::string_view entryKey) const {
    const std::uint64_t* name = earlierByEntry_.find(keyHash(entryKey));
    return name != nullptr ? *name : 0;
}

void DistinctPictureNames::recordEarlier(std::string_view entryKey, std::string_view name) {
    if (!isValidPictureName(name))
        return;
    *earlierByEntry_.tryEmplace(keyHash(entryKey), 0).first = packedName(name);
    *names_.tryEmplace(packedUpperName(name), 0).first |= kPromised;
}

std::string DistinctPictureNames::giveTo(std::string_view entryKey, std::string name) {
    if (const std::uint64_t earlier = earlierName(entryKey); earlier != 0) {
        const std::string recorded = unpackedName(earlier);
        if (markGiven(recorded)) {
            // The name as this run would write it where only the letter case
            // differs, so that such a record changes no line.
            const std::string own = name.substr(0, kMaxPictureNameLength);
            return upperCase(own) == upperCase(recorded) ? own : recorded;
        }
    }
    return give(std::move(name));
}

// A taken name is changed by a running number n = 1, 2, ... whose digits
// replace as many characters at its end (all of a shorter name): the first
// number whose name is free wins, the last one if none is. The numbers of one
// count of digits make the names of one family, which every name beginning
// alike tries in the same order; a family's numbers below the one kept for it
// are all taken, so a search starts there.
std::string DistinctPictureNames::give(std::string name) {
    name = name.substr(0, kMaxPictureNameLength);
    if (name.empty())
        name = kEmptyNameReplacement;
    if (!isTaken(name)) {
        markGiven(name);
        return name;
    }
    // Numbered names keep the letter case of the first of their stem met taken.
    const std::string stem =
        unpackedName(*stemForms_.tryEmplace(packedUpperName(name), packedName(name)).first);
    std::string candidate;
    std::int32_t first = 1;
    for (std::size_t digits = 1; first <= kMaxRunningNumber; ++digits, first *= 10) {
        const std::int32_t last = first * 10 - 1;
        const std::string_view beginning =
            std::string_view(stem).substr(0, stem.size() > digits ? stem.size() - digits : 0);
        std::uint32_t& next =
            *nextNumbers_
                 .tryEmplace(packedUpperName(beginning) | digits, static_cast<std::uint32_t>(first))
                 .first;
        for (; next <= static_cast<std::uint32_t>(last); ++next) {
            candidate = std::string(beginning) + std::to_string(next);
            if (!isTaken(candidate)) {
                ++next;
                markGiven(candidate);
                return candidate;
            }
        }
    }
    // Every number taken: the last name, though it is taken.
    const std::size_t kept =
        stem.size() > kMaxRunningNumberDigits ? stem.size() - kMaxRunningNumberDigits : 0;
    return stem.substr(0, kept) + std::to_string(kMaxRunningNumber);
}

}  // namespace platform
