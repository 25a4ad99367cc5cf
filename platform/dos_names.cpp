/*
 * Checks, matches and splits DOS file names by looking at their characters alone. Validity and
 * matching cut a name at its first point and treat base and extension apart, as each has its own
 * width. A pattern is expanded once into two fixed-width arrays, so matching a name is a plain
 * comparison position by position. The path splits go through splitAtLastSeparator, whose views
 * lie in the caller's text; the functions here that return strings copy them out.
 */
#include "platform/dos_names.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

constexpr std::size_t kMaxDirectoryPart = 67;
constexpr std::size_t kMaxNamePart = 8;
constexpr std::size_t kMaxExtensionPart = 4;  // with its point

bool isForbiddenNameChar(unsigned char c) {
    // Blanks and control characters are refused here; bytes from 128 up pass both tests.
    if (c <= 32 || c == 127)
        return true;
    switch (c) {
        case '"':
        case '*':
        case '+':
        case ',':
        case '/':
        case ':':
        case ';':
        case '<':
        case '=':
        case '>':
        case '?':
        case '[':
        case '\\':
        case ']':
        case '|':
        // The point counts as forbidden because the caller has already cut at the first one:
        // "A.B.C" leaves the extension "B.C", which fails here.
        case '.':
            return true;
        default:
            return false;
    }
}

bool isValidPart(std::string_view part, std::size_t maxLength) {
    if (part.empty() || part.size() > maxLength)
        return false;
    for (char c : part) {
        if (isForbiddenNameChar(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Expands a base or extension pattern to its fixed width, "*" becoming "?"s
// and the rest padded with blanks.
void expandPart(std::string_view part, char* out, std::size_t width) {
    std::size_t filled = 0;
    for (char c : part) {
        // A pattern part that is too long is cut to the width, not refused.
        if (filled == width)
            break;
        if (c == '*') {
            while (filled < width)
                out[filled++] = '?';
            break;
        }
        out[filled++] = upperCaseLetter(c);
    }
    while (filled < width)
        out[filled++] = ' ';
}

// "?" matches any character, or the padding blank at the end of a part.
bool partMatches(const char* pattern, std::string_view name, std::size_t width) {
    // A name part wider than its field never matches, not even all "?"; without this test its tail
    // would go uncompared.
    if (name.size() > width)
        return false;
    for (std::size_t i = 0; i < width; ++i) {
        char c = i < name.size() ? name[i] : ' ';
        if (pattern[i] != '?' && pattern[i] != c)
            return false;
    }
    return true;
}

}  // namespace

bool isValidDosName(std::string_view name) {
    auto point = name.find('.');
    if (point == std::string_view::npos)
        return isValidPart(name, 8);
    // A point demands an extension, so "NAME." fails on its empty second part and ".TXT" on its
    // empty first.
    return isValidPart(name.substr(0, point), 8) && isValidPart(name.substr(point + 1), 3);
}

bool isDosDeviceName(std::string_view name) {
    // Only the extension is cut off. A folder in front would stay in the base and hide the device,
    // so the name must come without one.
    const std::string_view baseName = name.substr(0, name.find('.'));
    static constexpr std::string_view kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",
                                                    "COM1", "COM2", "COM3", "COM4",
                                                    "LPT1", "LPT2", "LPT3", "CLOCK$"};
    return std::any_of(std::begin(kDevices), std::end(kDevices),
                       [&](std::string_view device) { return equalsUpperCased(device, baseName); });
}

bool hasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

DosPattern::DosPattern(std::string_view pattern) {
    auto point = pattern.find('.');
    expandPart(pattern.substr(0, point), base_, sizeof base_);
    // The test for npos has to come first: npos + 1 wraps to 0 and would take the base for the
    // extension as well.
    expandPart(point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1),
               extension_, sizeof extension_);
}

bool DosPattern::matchesUpper(std::string_view upperName) const {
    auto point = upperName.find('.');
    std::string_view base = upperName.substr(0, point);
    std::string_view extension =
        point == std::string_view::npos ? std::string_view() : upperName.substr(point + 1);
    return partMatches(base_, base, sizeof base_) &&
           partMatches(extension_, extension, sizeof extension_);
}

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
    return DosPattern(pattern).matchesUpper(upperCase(name));
}

FolderAndName splitAtLastSeparator(std::string_view path, std::string_view separators) {
    auto last = path.find_last_of(separators);
    if (last == std::string_view::npos)
        return {{}, path};
    // A separator at the very end gives an empty name: "A/B/" splits into "A/B/" and "".
    return {path.substr(0, last + 1), path.substr(last + 1)};
}

SplitPath splitHostPath(std::string_view dosPath) {
    std::string path(dosPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    FolderAndName split = splitAtLastSeparator(path, "/");
    // The views point into the local path, so they are copied before it is destroyed.
    return {std::string(split.folder), std::string(split.name)};
}

DosNameParts splitDosName(std::string_view fileName) {
    FolderAndName split = splitAtLastSeparator(fileName, "\\/:");
    DosNameParts parts;
    parts.directory = std::string(split.folder.substr(0, kMaxDirectoryPart));
    std::size_t point = split.name.find('.');
    // With no point, npos loses to 8 in the min. "C:\PICS\LONGFILENAME.JPEG" gives "C:\PICS\",
    // "LONGFILE" and ".JPE".
    parts.name = std::string(split.name.substr(0, std::min(point, kMaxNamePart)));
    if (point != std::string_view::npos)
        parts.extension = std::string(split.name.substr(point, kMaxExtensionPart));
    return parts;
}

}  // namespace platform
