// What the disk says of one path: its kind, size and time (for listings in the
// manner of DOS DIR, and for telling a regular file from a folder or a pipe).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

struct FileInfo {
    std::uint64_t size = 0;
    std::tm modified{};  // local time
    bool isDirectory = false;
    bool isRegularFile = false;
};

// The entry a path names, a symbolic link followed to its target; nothing
// when there is none (a dangling link included).
std::optional<FileInfo> fileInfo(const std::string& hostPath);

// True when two host paths name one file: the same file on the disk (also
// through a link or another path), or, where one is not there yet, the same
// name in the same folder without regard to letter case.
bool namesOneFile(const std::string& hostPathA, const std::string& hostPathB);

// The bytes free for an ordinary user on the disk that holds `hostFolder`;
// nothing when the system does not say.
std::optional<std::uint64_t> freeDiskSpace(const std::string& hostFolder);

// True when the path names an entry of any kind, a symbolic link itself
// counting (even one whose target is gone).
bool hostEntryExists(const std::string& hostPath);

// True where the file system itself matches names without regard to letter
// case (Windows): there a name given in any case opens the file, and only
// the folder's listing tells the name as the disk keeps it.
bool hostNamesIgnoreCase();

}  // namespace platform
