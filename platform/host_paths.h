// From DOS names to the paths on a Unix disk: a name is found without regard
// to letter case, folder by folder, through the kept folder listings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The host path of an existing file or directory for a DOS name: the name as
// given when it exists, otherwise the entry of its directory that equals it
// without regard to letter case. Returns the name in host form ("/") when
// nothing matches, so that a create makes it as typed.
std::string resolveHostPath(std::string_view dosPath);

// The same for a folder given with its trailing "/" ("" and "/" stay as they are).
std::string resolveHostFolder(const std::string& folder);

// The host path of a regular file (a symbolic link to one counts) named
// `dosName` in any letter case in `folder` ("" or ending in "/"), taken as
// the folder lists them. Every case variant is looked at, so a folder or a
// pipe of that name does not hide a file beside it in another letter case.
std::optional<std::string> regularFileIn(const std::string& folder, std::string_view dosName);

}  // namespace platform
