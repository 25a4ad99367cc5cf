// The rules of DOS file names, as pure functions: 8.3 validity, DOS
// wildcards, letter case (letter_case.h) and the split of a path into its
// folder, name and extension. Nothing here touches the disk: the folder
// listing lies below this floor's users, the path resolution above it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/letter_case.h"

namespace platform {

// True for a valid DOS 8.3 name: a base of 1 to 8 characters, optionally a
// point and an extension of 1 to 3, none of them a blank, a control character
// or one of  " * + , / : ; < = > ? [ \ ] |
bool isValidDosName(std::string_view name);

// True for a name that DOS gives to a device, in any letter case, with or
// without an extension (CON, PRN, AUX, NUL, COM1-COM4, LPT1-LPT3, CLOCK$): a
// file of that name is the device, so what is written there never reaches a
// disk.
bool isDosDeviceName(std::string_view name);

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

// A path split after its last separator (any of `separators`): the folder
// keeps the separator ("" for none), the name is the rest.
struct FolderAndName {
    std::string_view folder;
    std::string_view name;
};
FolderAndName splitAtLastSeparator(std::string_view path, std::string_view separators);

// A name as the user gives it ("\" or "/" between directories) split into its
// directory (with the separator, "/" form) and its last part.
struct SplitPath {
    std::string directory;  // "" for the current directory, else ending in "/"
    std::string name;
};
SplitPath splitHostPath(std::string_view dosPath);

// A file name as DOS splits it: directory (up to the last "\", "/" or ":",
// at most 67 characters), name (up to the first point, at most 8) and
// extension (from that point, at most 4 with the point).
struct DosNameParts {
    std::string directory;
    std::string name;
    std::string extension;
};
DosNameParts splitDosName(std::string_view fileName);

}  // namespace platform
