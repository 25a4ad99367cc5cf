// A file written whole or not at all. The new text goes into a file of its own
// in the target's folder, which takes the target's name only once it is
// complete and closed: a full disk, an error or a killed run never leaves a
// cut file where a good one stood. How the new file is made differs between
// systems (file_replacement_posix.cpp, file_replacement_windows.cpp); its
// name and how it takes the target's name (file_replacement.cpp) do not.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() { discard(); }

    // Prepares the new contents of `hostPath`. An existing target must be one
    // that may be written (not write-protected, not a folder or a pipe); the
    // new file gets its permissions. A device (such as /dev/null) is written
    // directly, as it cannot be replaced. Answers 0 or the DOS error number.
    int begin(const std::string& hostPath);

    // Where the new contents are written; -1 when nothing is in hand.
    int fd() const { return fd_; }

    // Closes the new file and gives it the target's name. On a failure the new
    // file is removed and the target stays as it was. Answers 0 or the DOS number.
    int commit();

    // Removes the new file; the target stays as it was.
    void discard();

  private:
    // A name beside the target, free at the moment: ".NAME.BAT.PID.N", which no
    // DOS search sees.
    static std::string freePendingName(const std::string& target);
    // Removes, once per folder and run, the pending files that runs killed
    // before their commit left beside `target`: names of the form above
    // whose process no longer runs. (Where the file system has no unnamed
    // files, and always on Windows, a killed run leaves its pending file.)
    static void removeStalePendingFiles(const std::string& target);
    int commitUnnamed();  // names an unnamed file (Unix), then as commitPending
    int commitPending();  // closes the pending file and gives it the target's name

    int fd_ = -1;
    bool direct_ = false;      // a device, written in place
    bool unnamed_ = false;     // an O_TMPFILE file, named only at commit
    std::string target_;       // the name the new file takes
    std::string pendingPath_;  // a named new file, before it takes the target's name
};

// `text` as the whole new contents of `hostPath`, through a FileReplacement:
// 0, or the DOS error number with the old file as it was.
int replaceWhole(const std::string& hostPath, std::string_view text);

}  // namespace platform
