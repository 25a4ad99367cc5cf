// The calls on a file that differ between operating systems, below the DOS
// text files: opening in the ways the tools need, reading, writing, the size,
// cutting, deleting. Everything DOS-like (line ends, Ctrl-Z, buffering) is
// written once above them. Files are always binary: no system adds or drops
// a CR. Failures answer DOS error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::host_file {

enum class Mode {
    Read,         // an existing file, read only
    CreateEmpty,  // created, or emptied when it exists; write only
    Update,       // an existing file, read and write
};

// A descriptor, or -1 with `error` set to the DOS error number. A folder, a
// named pipe or a socket is refused as access denied (5): a pipe in place of
// a text file would otherwise block the run for good.
int open(const std::string& hostPath, Mode mode, int& error);

// Bytes read into `buffer` (0 at the end of the file), or -1 on a failure.
long long readSome(int fd, char* buffer, std::size_t size);

// Bytes read at `offset` without moving the file position, or -1.
long long readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset);

// Writes everything; 0 or the DOS error number (101 on a failed write).
int writeAll(int fd, const char* data, std::size_t size);

std::optional<std::uint64_t> size(int fd);
bool truncate(int fd, std::uint64_t size);
bool seekToEnd(int fd);
bool close(int fd);

// Deletes a file: 0 or the DOS error number.
int remove(const std::string& hostPath);

}  // namespace platform::host_file
