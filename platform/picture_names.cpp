#include "platform/picture_names.h"

#include "platform/letter_case.h"

namespace platform {
namespace {

constexpr std::size_t kMaxPictureNameLength = 8;
constexpr std::int32_t kMaxRunningNumber = 9999999;

// A character that DOS keeps in a file name (the point is no part of a
// picture name: a one-character name "." is no valid name either).
bool isPictureNameCharacter(char c) {
    return isValidDosName(std::string_view(&c, 1));
}

// A name of at most 8 bytes as one number, exactly (no two names alike).
std::uint64_t packed(std::string_view upperName) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kMaxPictureNameLength; ++i) {
        value =
            (value << 8) | (i < upperName.size() ? static_cast<unsigned char>(upperName[i]) : 0u);
    }
    return value;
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

bool DistinctPictureNames::isTaken(const std::string& candidate) const {
    const std::uint64_t upper = packed(upperCase(candidate));
    return given_.count(upper) != 0 || earlierNames_.count(upper) != 0 ||
           isDosDeviceName(upperCase(candidate));
}

void DistinctPictureNames::recordEarlier(std::string_view entryKey, std::string_view name) {
    if (!isValidPictureName(name))
        return;
    earlierByEntry_.insert_or_assign(std::string(entryKey), std::string(name));
    earlierNames_.insert(packed(upperCase(name)));
}

std::string DistinctPictureNames::giveTo(std::string_view entryKey, std::string name) {
    if (auto earlier = earlierByEntry_.find(std::string(entryKey));
        earlier != earlierByEntry_.end()) {
        const std::string& recorded = earlier->second;
        if (given_.insert(packed(upperCase(recorded))).second) {
            // The name as this run would write it where only the letter case
            // differs, so that such a record changes no line.
            const std::string own = name.substr(0, kMaxPictureNameLength);
            return upperCase(own) == upperCase(recorded) ? own : recorded;
        }
    }
    return give(std::move(name));
}

std::string DistinctPictureNames::give(std::string name) {
    name = name.substr(0, kMaxPictureNameLength);
    if (name.empty())
        name = kEmptyNameReplacement;
    if (lastTry_.count(upperCase(name)) == 0 && !isTaken(name)) {
        given_.insert(packed(upperCase(name)));
        return name;
    }
    Try& attempt = lastTry_.try_emplace(upperCase(name), Try{0, name}).first->second;
    // Each try works on the name as the previous one left it: the number's
    // digits replace as many characters at the end (all of a shorter name).
    while (isTaken(attempt.candidate) && attempt.number < kMaxRunningNumber) {
        ++attempt.number;
        std::string digits = std::to_string(attempt.number);
        if (digits.size() >= attempt.candidate.size()) {
            attempt.candidate = digits;
        } else {
            attempt.candidate.replace(attempt.candidate.size() - digits.size(), digits.size(),
                                      digits);
        }
    }
    given_.insert(packed(upperCase(attempt.candidate)));
    return attempt.candidate;
}

}  // namespace platform
