// Files opened with CreateFileW and used through binary C runtime descriptors:
// MinGW's default text mode would turn every "\r\n" written into "\r\r\n".
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/dos_error.h"
#include "platform/host_file.h"
#include "platform/wide_text.h"

namespace platform::host_file {
namespace {

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

int open(const std::string& hostPath, Mode mode, int& error) {
    error = 0;
    DWORD access = mode == Mode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    HANDLE file = CreateFileW(wide_text::fromUtf8(hostPath).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error =
            dos_error::fromWindowsError(GetLastError());  // a folder is refused as access denied
        return -1;
    }
    // Only files on a disk: a pipe would block, a device (CON) never end.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        error = dos_error::kAccessDenied;
        return -1;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file),
                             _O_BINARY | (mode == Mode::Read ? _O_RDONLY : 0));
    if (fd < 0) {
        CloseHandle(file);
        error = dos_error::kTooManyOpenFiles;
    }
    return fd;
}

long long readSome(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size));
}

long long readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    // A synchronous handle moves its position with an OVERLAPPED read too: put it back.
    long long position = _lseeki64(fd, 0, SEEK_CUR);
    BOOL read = ReadFile(handleOf(fd), buffer, static_cast<DWORD>(size), &got, &at);
    _lseeki64(fd, position, SEEK_SET);
    if (!read && GetLastError() != ERROR_HANDLE_EOF)
        return -1;
    return got;
}

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        int written = _write(fd, data, static_cast<unsigned>(size));
        if (written <= 0)
            return dos_error::kDiskWriteError;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

std::optional<std::uint64_t> size(int fd) {
    long long length = _filelengthi64(fd);
    if (length < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

bool truncate(int fd, std::uint64_t size) {
    return _chsize_s(fd, static_cast<long long>(size)) == 0;
}

bool seekTo(int fd, std::uint64_t offset) {
    return _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) >= 0;
}

bool close(int fd) {
    return _close(fd) == 0;
}

int remove(const std::string& hostPath) {
    if (!DeleteFileW(wide_text::fromUtf8(hostPath).c_str()))
        return dos_error::fromWindowsError(GetLastError());
    return 0;
}

}  // namespace platform::host_file
