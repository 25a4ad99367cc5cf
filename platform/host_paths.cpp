#include "host_paths.h"

#include "directory_cache.h"
#include "dos_names.h"
#include "file_info.h"

namespace platform {

std::string resolveHostPath(std::string_view dosPath) {
    SplitPath split = splitHostPath(dosPath);
    std::string asGiven = split.directory + split.name;
    if (split.name.empty() || (!hostNamesIgnoreCase() && hostEntryExists(asGiven)))
        return asGiven;
    std::string directory = resolveHostFolder(split.directory);
    const DirectoryListing& listing = directoryListing(directory);
    if (const HostEntry* entry = listing.findIgnoringCase(split.name)) {
        return directory + entry->hostName;
    }
    return directory + split.name;
}

std::string resolveHostFolder(const std::string& folder) {
    if (folder.empty() || folder == "/")
        return folder;
    // The folder's own name is resolved too, one level at a time.
    return resolveHostPath(folder.substr(0, folder.size() - 1)) + "/";
}

std::optional<std::string> regularFileIn(const std::string& folder, std::string_view dosName) {
    const std::string upperName = upperCase(dosName);
    for (const HostEntry& entry : directoryListing(folder).entries()) {
        if (entry.removed || entry.upperName != upperName)
            continue;
        auto info = fileInfo(folder + entry.hostName);
        if (info && info->isRegularFile)
            return folder + entry.hostName;
    }
    return std::nullopt;
}

}  // namespace platform
