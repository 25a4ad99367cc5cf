#include "platform/file_replacement.h"

#include "platform/dos_error.h"
#include "platform/dos_names.h"
#include "platform/file_info.h"
#include "platform/host_file.h"
#include "platform/process.h"

namespace platform {

std::string FileReplacement::freePendingName(const std::string& target) {
    const FolderAndName split = splitAtLastSeparator(target, "/");
    const std::string prefix = std::string(split.folder) + "." + std::string(split.name) + "." +
                               std::to_string(currentProcessId()) + ".";
    static unsigned counter = 0;
    for (;;) {
        std::string candidate = prefix + std::to_string(counter++);
        if (!hostEntryExists(candidate))
            return candidate;
    }
}

int FileReplacement::commit() {
    if (fd_ < 0)
        return dos_error::kAccessDenied;
    if (direct_) {
        const bool closed = host_file::close(fd_);
        fd_ = -1;
        direct_ = false;
        return closed ? 0 : dos_error::kDiskWriteError;
    }
    if (unnamed_)
        return commitUnnamed();
    return commitPending();
}

int FileReplacement::commitPending() {
    const bool closed = host_file::close(fd_);
    fd_ = -1;
    if (!closed) {
        discard();
        return dos_error::kDiskWriteError;
    }
    if (int error = host_file::renameOver(pendingPath_, target_); error != 0) {
        discard();
        return error;
    }
    pendingPath_.clear();
    return 0;
}

void FileReplacement::discard() {
    if (fd_ >= 0)
        host_file::close(fd_);
    fd_ = -1;
    if (!pendingPath_.empty())
        host_file::remove(pendingPath_);
    pendingPath_.clear();
    direct_ = false;
    unnamed_ = false;
}

}  // namespace platform
