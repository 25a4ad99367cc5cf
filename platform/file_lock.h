// One run at a time on a file that several runs may add to at once (two batch
// files rendering in one folder both call `korvane /D`): each takes the lock,
// reads, adds and lets go, so that no one writes at an end that another has
// moved meanwhile. The lock is advisory: it binds only the runs that take it.
#pragma once

#include <string_view>

namespace platform {

class FileLock {
  public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // Waits until this run alone holds the file (found without regard to
    // letter case), creating it empty when it does not exist, so that two
    // runs that both find it missing still share one file. A file replaced
    // while this run waited is locked afresh. Answers 0 or the DOS error.
    int acquire(std::string_view dosName);

    // True when acquire made the file.
    bool created() const { return created_; }

    void release();

  private:
    long long handle_ = -1;  // a descriptor on Unix, a HANDLE on Windows
    bool created_ = false;
};

}  // namespace platform
