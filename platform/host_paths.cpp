#include "platform/host_paths.h"

#include "platform/directory_cache.h"
#include "platform/dos_names.h"
#include "platform/file_info.h"

namespace platform {

std::string resolveHostPath(std::string_view dosPath) {
    SplitPath split = splitHostPath(dosPath);
    std::string asGiven = split.directory + split.name;
    // Where the host ignores letter case, an existing name still goes through the listing, which
    // gives the spelling on the disk.
    if (split.name.empty() || (!hostNamesIgnoreCase() && hostEntryExists(asGiven)))
        return asGiven;
    std::string directory = resolveHostFolder(split.directory);
    const DirectoryListing& listing = directoryListing(directory);
    if (auto entry = listing.findIgnoringCase(split.name))
        return directory + std::string(entry->hostName);
    return directory + split.name;
}

std::string resolveHostFolder(const std::string& folder) {
    if (folder.empty() || folder == "/")
        return folder;
    // The folder's own name is resolved too, one level at a time.
    return resolveHostPath(folder.substr(0, folder.size() - 1)) + "/";
}

std::optional<std::string> regularFileIn(const std::string& folder, std::string_view dosName) {
    const DirectoryListing& listing = directoryListing(folder);
    // One hash probe for the usual case; the whole listing is walked only
    // where the first name found is no file (a folder of that name).
    const std::optional<HostEntry> first = listing.findIgnoringCase(dosName);
    if (!first)
        return std::nullopt;
    if (std::string path = folder + std::string(first->hostName);
        fileInfo(path).value_or(FileInfo{}).isRegularFile)
        return path;
    const std::string upperName = upperCase(dosName);
    for (std::size_t i = 0; i < listing.size(); ++i) {
        const HostEntry entry = listing.entry(i);
        if (entry.removed || !equalsUpperCased(upperName, entry.hostName))
            continue;
        const std::string path = folder + std::string(entry.hostName);
        auto info = fileInfo(path);
        if (info && info->isRegularFile)
            return path;
    }
    return std::nullopt;
}

}  // namespace platform
