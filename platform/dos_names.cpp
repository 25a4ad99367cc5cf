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

// Expands a base or extension pattern to its fixed width, "*" becoming "?"s.
std::string expandPart(std::string_view part, std::size_t width) {
    std::string out;
    for (char c : part) {
        if (out.size() == width)
            break;
        if (c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += c;
    }
    out.append(width - out.size(), ' ');
    return out;
}

std::string padPart(std::string_view part, std::size_t width) {
    std::string out(part.substr(0, width));
    out.append(width - out.size(), ' ');
    return out;
}

bool partMatches(const std::string& pattern, const std::string& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '?')
            continue;  // any character, or the padding blank at the end
        if (pattern[i] != name[i])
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

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
    std::string upperPattern = upperCase(pattern);
    std::string upperName = upperCase(name);
    auto patternPoint = upperPattern.find('.');
    auto namePoint = upperName.find('.');
    std::string_view patternBase = std::string_view(upperPattern).substr(0, patternPoint);
    std::string_view patternExt = patternPoint == std::string::npos
                                      ? std::string_view()
                                      : std::string_view(upperPattern).substr(patternPoint + 1);
    std::string_view nameBase = std::string_view(upperName).substr(0, namePoint);
    std::string_view nameExt = namePoint == std::string::npos
                                   ? std::string_view()
                                   : std::string_view(upperName).substr(namePoint + 1);
    if (nameBase.size() > 8 || nameExt.size() > 3)
        return false;
    return partMatches(expandPart(patternBase, 8), padPart(nameBase, 8)) &&
           partMatches(expandPart(patternExt, 3), padPart(nameExt, 3));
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
