/*
 * Sees a new file through from its name to its end: begin calls in here to clear leftovers, the
 * caller writes through fd(), and commit or discard finishes. What passes between these calls is
 * held in fd_, direct_, unnamed_ and pendingPath_; commit and discard leave fd_ at -1, so one
 * begin allows one commit. pendingFileProcess reads back the names that freePendingName builds, so
 * the two must change together.
 */
#include "platform/file_replacement.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_names.h"
#include "platform/file_info.h"
#include "platform/folder_reading.h"
#include "platform/host_file.h"
#include "platform/process.h"

namespace platform {
namespace {

// Splits the digits after the last "." off `name`; nothing when there are none.
std::optional<std::string_view> takeNumberAtEnd(std::string_view& name) {
    const auto dot = name.rfind('.');
    // One to ten digits pass; a longer run is refused, and `name` is then left uncut.
    if (dot == std::string_view::npos || dot + 1 == name.size() || dot + 11 < name.size())
        return std::nullopt;
    const std::string_view digits = name.substr(dot + 1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    name = name.substr(0, dot);
    return digits;
}

// The process that made a pending file named as freePendingName names them
// (".NAME.PID.N"); nothing for any other name.
std::optional<unsigned long> pendingFileProcess(std::string_view name) {
    if (name.size() < 2 || name.front() != '.')
        return std::nullopt;
    name.remove_prefix(1);
    if (!takeNumberAtEnd(name))
        return std::nullopt;
    // The counter is off by now, so this takes the process: ".A.BAT.1234.0" gives 1234 and leaves
    // "A.BAT". A number too large for unsigned long makes from_chars fail, and the name counts as
    // foreign.
    const auto digits = takeNumberAtEnd(name);
    unsigned long process = 0;
    if (!digits || name.empty() ||
        std::from_chars(digits->data(), digits->data() + digits->size(), process).ec != std::errc())
        return std::nullopt;
    return process;
}

}  // namespace

std::string FileReplacement::freePendingName(const std::string& target) {
    const FolderAndName split = splitAtLastSeparator(target, "/");
    const std::string prefix = std::string(split.folder) + "." + std::string(split.name) + "." +
                               std::to_string(currentProcessId()) + ".";
    // Shared by all targets of the run, so two replacements in hand at once get different names
    // even before either file exists.
    static unsigned counter = 0;
    for (;;) {
        std::string candidate = prefix + std::to_string(counter++);
        if (!hostEntryExists(candidate))
            return candidate;
    }
}

void FileReplacement::removeStalePendingFiles(const std::string& target) {
    const std::string folder(splitAtLastSeparator(target, "/").folder);
    // Once per folder: a run writing a thousand files into one folder reads it once.
    static std::set<std::pair<std::filesystem::path, std::string>> cleared;
    std::error_code ignored;
    // The current folder is part of the key because `folder` may be relative: "" means another
    // place after a change of folder.
    if (!cleared.emplace(std::filesystem::current_path(ignored), folder).second)
        return;
    std::vector<std::string> stale;
    readFolder(folder, [&](const std::string& name, bool isDirectory) {
        const auto process = pendingFileProcess(name);
        // This run's own files are passed over, as another FileReplacement may still be writing
        // one.
        if (!isDirectory && process && *process != currentProcessId() &&
            !processIsRunning(*process))
            stale.push_back(name);
    });
    // Removal waits until the reading is over, so the folder does not change under it.
    for (const std::string& name : stale)
        host_file::remove(folder + name);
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
    // Cleared before any discard(), which would otherwise close the descriptor a second time.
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
    // Closed before it is removed: Windows deletes no file that is open without delete sharing, as
    // begin opens it there.
    if (fd_ >= 0)
        host_file::close(fd_);
    fd_ = -1;
    if (!pendingPath_.empty())
        host_file::remove(pendingPath_);
    pendingPath_.clear();
    direct_ = false;
    unnamed_ = false;
}

int replaceWhole(const std::string& hostPath, std::string_view text) {
    FileReplacement replacement;
    if (int error = replacement.begin(hostPath))
        return error;
    // On a failed write the destructor of `replacement` discards the new file.
    if (int error = host_file::writeAll(replacement.fd(), text.data(), text.size()))
        return error;
    return replacement.commit();
}

}  // namespace platform
