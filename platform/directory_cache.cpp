#include "directory_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <memory>

#include "text.h"

namespace platform {
namespace {

std::map<std::string, std::unique_ptr<DirectoryListing>>& cache() {
    static std::map<std::string, std::unique_ptr<DirectoryListing>> listings;
    return listings;
}

std::uint8_t attributesOf(const std::string& directory, const dirent& entry) {
    bool isDirectory = false;
    if (entry.d_type == DT_DIR) {
        isDirectory = true;
    } else if (entry.d_type == DT_UNKNOWN || entry.d_type == DT_LNK) {
        struct stat info {};
        std::string path = directory + entry.d_name;
        if (stat(path.c_str(), &info) == 0)
            isDirectory = S_ISDIR(info.st_mode);
    }
    return isDirectory ? attribute::kDirectory : attribute::kArchive;
}

void splitDirectory(const std::string& hostPath, std::string& directory, std::string& name) {
    auto slash = hostPath.rfind('/');
    if (slash == std::string::npos) {
        directory.clear();
        name = hostPath;
    } else {
        directory = hostPath.substr(0, slash + 1);
        name = hostPath.substr(slash + 1);
    }
}

}  // namespace

DirectoryListing::DirectoryListing(const std::string& directory) {
    DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
    if (handle == nullptr)
        return;
    exists_ = true;
    while (dirent* entry = readdir(handle)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        noteCreated(name, attributesOf(directory, *entry));
    }
    closedir(handle);
}

const HostEntry* DirectoryListing::findIgnoringCase(std::string_view name) const {
    auto found = byUpperName_.find(upperCase(name));
    return found == byUpperName_.end() ? nullptr : &entries_[found->second];
}

void DirectoryListing::noteCreated(const std::string& hostName, std::uint8_t attributes) {
    std::string upper = upperCase(hostName);
    auto found = byUpperName_.find(upper);
    if (found != byUpperName_.end() && entries_[found->second].hostName == hostName)
        return;
    entries_.push_back({hostName, upper, attributes, false});
    byUpperName_.emplace(upper, entries_.size() - 1);  // the first of several case variants wins
}

void DirectoryListing::noteRemoved(const std::string& hostName) {
    std::string upper = upperCase(hostName);
    auto found = byUpperName_.find(upper);
    if (found == byUpperName_.end() || entries_[found->second].hostName != hostName)
        return;
    entries_[found->second].removed = true;
    byUpperName_.erase(found);
    for (std::size_t i = 0; i < entries_.size(); ++i) {  // another case variant takes its place
        if (!entries_[i].removed && entries_[i].upperName == upper) {
            byUpperName_.emplace(upper, i);
            break;
        }
    }
}

const DirectoryListing& directoryListing(const std::string& directory) {
    auto& listings = cache();
    auto found = listings.find(directory);
    if (found == listings.end()) {
        found = listings.emplace(directory, std::make_unique<DirectoryListing>(directory)).first;
    }
    return *found->second;
}

void noteFileCreated(const std::string& hostPath) {
    std::string directory, name;
    splitDirectory(hostPath, directory, name);
    auto found = cache().find(directory);
    if (found != cache().end())
        found->second->noteCreated(name, attribute::kArchive);
}

void noteFileRemoved(const std::string& hostPath) {
    std::string directory, name;
    splitDirectory(hostPath, directory, name);
    auto found = cache().find(directory);
    if (found != cache().end())
        found->second->noteRemoved(name);
}

void resetDirectoryCache() {
    cache().clear();
}

}  // namespace platform
