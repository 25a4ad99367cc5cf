// DOS file names on a Unix disk: 8.3 names, DOS wildcards, "\" and "/" as
// separators, and names found without regard to letter case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True for a valid DOS 8.3 name: a base of 1 to 8 characters, optionally a
// point and an extension of 1 to 3, none of them a blank, a control character
// or one of  " * + , / : ; < = > ? [ \ ] |
bool isValidDosName(std::string_view name);

// DOS wildcard test of an 8.3 name against a pattern, without regard to letter
// case: "*" fills the rest of the base or extension with "?", "?" matches any
// character or none at the end of a part. A pattern without a point only
// matches names without an extension; "*.*" matches every name.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

bool hasWildcards(std::string_view name);

// A wildcard pattern prepared once for many names: its base and extension
// expanded to their fixed widths of 8 and 3 ("*" filled with "?").
class DosPattern {
  public:
    explicit DosPattern(std::string_view pattern);
    // `upperName` is an upper-cased name.
    bool matchesUpper(std::string_view upperName) const;

  private:
    char base_[8];
    char extension_[3];
};

// A name as the user gives it ("\" or "/" between directories) split into its
// directory (with the separator, "/" form) and its last part.
struct SplitPath {
    std::string directory;  // "" for the current directory, else ending in "/"
    std::string name;
};
SplitPath splitHostPath(std::string_view dosPath);

// The host path of an existing file or directory for a DOS name: the name as
// given when it exists, otherwise the entry of its directory that equals it
// without regard to letter case. Returns the name in host form ("/") when
// nothing matches, so that a create makes it as typed.
std::string resolveHostPath(std::string_view dosPath);

}  // namespace platform
