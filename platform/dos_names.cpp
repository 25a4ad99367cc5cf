#include "dos_names.h"

#include <sys/stat.h>

#include "directory_cache.h"
#include "text.h"

namespace platform {
namespace {

bool isForbiddenNameChar(unsigned char c) {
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
        if (filled == width)
            break;
        if (c == '*') {
            while (filled < width)
                out[filled++] = '?';
            break;
        }
        out[filled++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    while (filled < width)
        out[filled++] = ' ';
}

// "?" matches any character, or the padding blank at the end of a part.
bool partMatches(const char* pattern, std::string_view name, std::size_t width) {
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
    return isValidPart(name.substr(0, point), 8) && isValidPart(name.substr(point + 1), 3);
}

bool hasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

DosPattern::DosPattern(std::string_view pattern) {
    auto point = pattern.find('.');
    expandPart(pattern.substr(0, point), base_, sizeof base_);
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

SplitPath splitHostPath(std::string_view dosPath) {
    std::string path(dosPath);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string resolveHostPath(std::string_view dosPath) {
    SplitPath split = splitHostPath(dosPath);
    std::string asGiven = split.directory + split.name;
    struct stat info {};
    if (split.name.empty() || lstat(asGiven.c_str(), &info) == 0)
        return asGiven;
    std::string directory = split.directory;
    if (!directory.empty() && directory != "/") {
        // Resolve the directory part too, one level at a time.
        std::string parent = directory.substr(0, directory.size() - 1);
        directory = resolveHostPath(parent) + "/";
    }
    const DirectoryListing& listing = directoryListing(directory);
    if (const HostEntry* entry = listing.findIgnoringCase(split.name)) {
        return directory + entry->hostName;
    }
    return directory + split.name;
}

}  // namespace platform
