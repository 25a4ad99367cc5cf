// Reading a folder's names from the disk, in the folder's own order. The one
// place that asks the system for a folder's contents; the kept listings
// (directory_cache.h) are built on it.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Calls `onEntry` for each entry of `folder` ("" is the current folder, any
// other ends in "/"), "." and ".." left out; `isDirectory` follows symbolic
// links. False when the folder cannot be read (it is then taken as empty).
bool readFolder(const std::string& folder,
                const std::function<void(const std::string& name, bool isDirectory)>& onEntry);

}  // namespace platform
