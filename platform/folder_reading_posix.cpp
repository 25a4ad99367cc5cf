// readFolder on a POSIX system: opendir and readdir, with stat only where the
// entry's type is not told (a link, or a file system that gives no types).
#include <dirent.h>
#include <sys/stat.h>

#include "platform/folder_reading.h"

namespace platform {
namespace {

bool isDirectoryEntry(const std::string& folder, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    struct stat info {};
    std::string path = folder + entry.d_name;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool readFolder(const std::string& folder,
                const std::function<void(const std::string& name, bool isDirectory)>& onEntry) {
    DIR* handle = opendir(folder.empty() ? "." : folder.c_str());
    if (handle == nullptr)
        return false;
    while (dirent* entry = readdir(handle)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        onEntry(name, isDirectoryEntry(folder, *entry));
    }
    closedir(handle);
    return true;
}

}  // namespace platform
