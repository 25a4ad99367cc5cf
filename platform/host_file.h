// The calls on a file that differ between operating systems, below the DOS
// text files: opening in the ways the tools need, reading, writing, the size,
// cutting, deleting, renaming (a new file is written through file_replacement.h).
// Everything DOS-like (line ends, Ctrl-Z, buffering) is written once above
// them. Files are always binary: no system adds or drops a CR. Failures
// answer DOS error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::host_file {

enum class Mode {
    Read,    // an existing file, read only
    Update,  // an existing file, read and write
};

// A descriptor, or -1 with `error` set to the DOS error number. Only a
// regular file is opened: a folder, a named pipe, a socket or a device is
// refused as access denied (5), as a pipe would block the run for good and
// a device such as /dev/zero would never end.
int open(const std::string& hostPath, Mode mode, int& error);

// Bytes read into `buffer` (0 at the end of the file), or -1 on a failure.
long long readSome(int fd, char* buffer, std::size_t size);

// Bytes read at `offset` without moving the file position, or -1.
long long readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset);

// Writes everything; 0 or the DOS error number (101 on a failed write).
int writeAll(int fd, const char* data, std::size_t size);

std::optional<std::uint64_t> size(int fd);
bool truncate(int fd, std::uint64_t size);
bool seekTo(int fd, std::uint64_t offset);
bool close(int fd);

// Deletes a file: 0 or the DOS error number.
int remove(const std::string& hostPath);

// Gives the file `fromPath` the name `toPath`, replacing a file there in one
// step: 0 or the DOS error number.
int renameOver(const std::string& fromPath, const std::string& toPath);

}  // namespace platform::host_file
