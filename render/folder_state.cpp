#include "render/folder_state.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace render {

namespace {

// Less room than this is a full disk: a picture, its job's copies and
// result would not fit.
constexpr unsigned long long kLeastRoom = 256 * 1024;

}  // namespace

std::string folderProblem(const std::filesystem::path& folder) {
    // The very call the run makes: a new file in the folder.
    std::filesystem::path probe = folder / ".fractint-render-probe";
    int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 && errno != ENOSPC && errno != EDQUOT)
        return "cannot write in " + folder.string() + ": " + std::strerror(errno);
    if (file >= 0) {
        close(file);
        unlink(probe.c_str());
    }
    struct statvfs disk {};
    if (file < 0 || (statvfs(folder.c_str(), &disk) == 0 &&
                     static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kLeastRoom))
        return "the disk of " + folder.string() + " is full";
    return "";
}

}  // namespace render
