// The DOS name rules on any text: 8.3 validity, wildcard matching, letter
// case and the split of a path into folder, name and extension. The input is
// a pattern and a name (split at the first LF; without one, both are the
// input). Each answer is checked against what the rules promise and against
// the same question in the other letter case.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/dos_names.h"
#include "platform/letter_case.h"

namespace {

// Changes only the bytes A to Z, whatever the locale, so bytes above 127 stay as they are. The
// checks below use it with platform::upperCase to ask one question in both letter cases.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

void checkLetterCase(std::string_view text) {
    const std::string upper = platform::upperCase(text);
    // Must hold before the loop, which indexes `upper` with positions of `text`.
    FUZZ_CHECK(upper.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // For "q" this is 113 - 97 + 65 = 81, "Q"; any byte outside a to z must come back
        // unchanged.
        FUZZ_CHECK(upper[i] == (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    }
    FUZZ_CHECK(platform::equalsUpperCased(upper, text));
    FUZZ_CHECK(platform::equalsUpperCased(upper, lowerCase(text)));
}

// Takes any text: an invalid one must only stay invalid in both letter cases, and the shape rules
// below apply to valid ones alone.
void checkValidity(std::string_view name) {
    const bool valid = platform::isValidDosName(name);
    FUZZ_CHECK(platform::isValidDosName(platform::upperCase(name)) == valid);
    FUZZ_CHECK(platform::isValidDosName(lowerCase(name)) == valid);
    if (!valid)
        return;
    // The first point divides the name: "README.TXT" gives 6, so "README" and "TXT". Without a
    // point, substr up to npos takes the whole name as base.
    const std::size_t point = name.find('.');
    const std::string_view base = name.substr(0, point);
    FUZZ_CHECK(!base.empty() && base.size() <= 8);
    if (point != std::string_view::npos) {
        const std::string_view extension = name.substr(point + 1);
        FUZZ_CHECK(!extension.empty() && extension.size() <= 3);
        // The length check alone would let "A.B.C" through, whose extension "B.C" has 3
        // characters.
        FUZZ_CHECK(extension.find('.') == std::string_view::npos);
    }
    FUZZ_CHECK(!platform::hasWildcards(name));
    // The cast matters where char is signed: bytes above 127 would be negative there and fail the
    // comparison with 32.
    for (char c : name)
        FUZZ_CHECK(static_cast<unsigned char>(c) > 32 && c != 127);
    FUZZ_CHECK(name.find_first_of("\"*+,/:;<=>?[\\]|") == std::string_view::npos);

    // A valid name matches itself in any letter case, "*.*", and itself with
    // any one character made "?".
    FUZZ_CHECK(platform::matchesDosPattern(name, name));
    FUZZ_CHECK(platform::matchesDosPattern(lowerCase(name), platform::upperCase(name)));
    FUZZ_CHECK(platform::matchesDosPattern("*.*", name));
    // "*" alone covers no extension: it must match "README" but not "README.TXT".
    FUZZ_CHECK(platform::matchesDosPattern("*", name) == (point == std::string_view::npos));
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '.')
            continue;
        std::string pattern(name);
        pattern[i] = '?';
        FUZZ_CHECK(platform::matchesDosPattern(pattern, name));
    }
}

// Neither text need be valid here, so the first answer is only a reference that the other ways of
// asking must repeat.
void checkMatching(std::string_view pattern, std::string_view name) {
    const bool matches = platform::matchesDosPattern(pattern, name);
    FUZZ_CHECK(platform::matchesDosPattern(lowerCase(pattern), platform::upperCase(name)) ==
               matches);
    FUZZ_CHECK(platform::matchesDosPattern(platform::upperCase(pattern), lowerCase(name)) ==
               matches);
    // matchesUpper is given a name already upper-cased, while the pattern goes in with its letter
    // case untouched.
    FUZZ_CHECK(platform::DosPattern(pattern).matchesUpper(platform::upperCase(name)) == matches);
    FUZZ_CHECK(platform::hasWildcards(pattern) ==
               (pattern.find_first_of("*?") != std::string_view::npos));
    // A pattern without wildcards matches a valid name only when it is that
    // name (its parts cut to 8 and 3).
    if (matches && !platform::hasWildcards(pattern) && platform::isValidDosName(pattern) &&
        platform::isValidDosName(name))
        FUZZ_CHECK(platform::equalsUpperCased(platform::upperCase(pattern), name));
}

void checkSplits(std::string_view path) {
    const platform::FolderAndName atLast = platform::splitAtLastSeparator(path, "\\/");
    // The folder keeps its closing separator, so joining the two parts loses nothing: "A\B" is
    // "A\" and "B".
    FUZZ_CHECK(std::string(atLast.folder) + std::string(atLast.name) == path);
    FUZZ_CHECK(atLast.name.find_first_of("\\/") == std::string_view::npos);
    FUZZ_CHECK(atLast.folder.empty() || atLast.folder.back() == '\\' ||
               atLast.folder.back() == '/');

    const platform::SplitPath host = platform::splitHostPath(path);
    // The host split gives its parts with "/" for every "\", so they are compared with a converted
    // copy of the path.
    std::string slashes(path);
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    FUZZ_CHECK(host.directory + host.name == slashes);
    FUZZ_CHECK(host.name.find('/') == std::string::npos);
    FUZZ_CHECK(host.directory.empty() || host.directory.back() == '/');

    const platform::DosNameParts dos = platform::splitDosName(path);
    // The 4 for the extension counts its point. Parts can be cut to these sizes, so the checks
    // below compare beginnings instead of joining the parts again.
    FUZZ_CHECK(dos.directory.size() <= 67 && dos.name.size() <= 8 && dos.extension.size() <= 4);
    FUZZ_CHECK(path.substr(0, dos.directory.size()) == dos.directory);
    // Here ":" separates too, so "C:A.TXT" leaves "A.TXT".
    const std::string_view last = platform::splitAtLastSeparator(path, "\\/:").name;
    FUZZ_CHECK(last.substr(0, dos.name.size()) == dos.name);
    FUZZ_CHECK(dos.name.find('.') == std::string::npos);
    if (!dos.extension.empty()) {
        FUZZ_CHECK(dos.extension.front() == '.');
        // The extension starts at the first point, not the last: for "A.B.TXT" it must begin
        // ".B.TXT", so ".TXT" would fail.
        FUZZ_CHECK(last.substr(last.find('.'), dos.extension.size()) == dos.extension);
    }
    for (const std::string* part : {&dos.name, &dos.extension})
        FUZZ_CHECK(part->find_first_of("\\/:") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineFeed = input.find('\n');
    const std::string_view pattern = input.substr(0, lineFeed);
    // An LF as the last byte gives an empty name, since substr accepts a start equal to the size.
    const std::string_view name =
        lineFeed == std::string_view::npos ? input : input.substr(lineFeed + 1);

    checkLetterCase(input);
    checkValidity(name);
    checkValidity(pattern);
    checkMatching(pattern, name);
    checkSplits(input);
    return 0;
}
