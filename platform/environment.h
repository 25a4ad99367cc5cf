// The process environment and the current folder, as the programs see them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of an environment variable; nothing when it is not set.
std::optional<std::string> environmentVariable(const std::string& name);

// True when the locale's character set (LC_ALL, then LC_CTYPE, then LANG)
// is UTF-8. A Windows console takes UTF-8 from these programs: true there.
bool localeUsesUtf8();

// What separates the folders of a search list such as PATH: ";" on Windows,
// where a folder such as C:\FRACTINT holds a colon, ":" elsewhere.
#ifdef _WIN32
inline constexpr char kPathListSeparator = ';';
#else
inline constexpr char kPathListSeparator = ':';
#endif

// The elements of a search list, split at `separator`, in order; an empty
// element (two separators in a row, one at either end) is kept as "", and an
// empty list has no element.
std::vector<std::string> splitPathList(std::string_view list, char separator = kPathListSeparator);

// The folders of the PATH variable, split as this system separates them.
std::vector<std::string> searchPathFolders();

// The current folder's path as the system names it ("" when it cannot be told).
std::string currentDirectory();

}  // namespace platform
