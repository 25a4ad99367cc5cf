/*
 * Keeps two runs out of one folder with a flock on the folder itself. When the lock is taken,
 * /proc tells whether its taker is a live runner, which means refusal, or whether jobs that
 * inherited the lock outlived it, which means waiting. The descriptor returned is the lock, so the
 * caller must keep it open for the whole run.
 */
#include "render/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace render {

namespace {

// The process that took the flock on the file `info` (Linux's /proc/locks
// keeps it while others that inherited the lock hold it), or 0.
pid_t lockTaker(const struct stat& info) {
    char device[64];
    // As /proc/locks writes it, device numbers in hex and inode in decimal: "08:01:1234".
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        fields >> number >> kind >> mode >> access >> pid >> file;
        // A process waiting for a lock has "->" in the second field, so it is not mistaken for the
        // holder.
        if (kind == "FLOCK" && file == device)
            return static_cast<pid_t>(std::atol(pid.c_str()));
    }
    return 0;
}

// Whether `pid` is a running fractint-render (this very program).
bool runnerAlive(pid_t pid) {
    // Signal 0 sends nothing and only asks whether the process can be signalled.
    if (pid <= 0 || kill(pid, 0) != 0)
        return false;
    std::error_code error;
    auto theirs = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    auto ours = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link counts as a live runner: refusing is better than waiting without end.
    return error || theirs == ours;
}

}  // namespace

int takeRunLock(const std::filesystem::path& folder, std::string& refusal) {
    int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) {
        refusal = "cannot open " + folder.string();
        return -1;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) == 0)
        return lock;
    struct stat info {};
    fstat(lock, &info);
    if (runnerAlive(lockTaker(info))) {
        close(lock);
        refusal = "another fractint-render runs in " + folder.string();
        return -1;
    }
    std::cerr << "fractint-render: jobs of an earlier run in " << folder.string()
              << " are still ending; waiting for them\n";
    // A signal handler may interrupt the wait, which then simply resumes.
    while (flock(lock, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(lock);
            refusal = "cannot lock " + folder.string();
            return -1;
        }
    }
    return lock;
}

}  // namespace render
