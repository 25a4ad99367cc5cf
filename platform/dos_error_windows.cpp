// Windows error codes as DOS error numbers: for files the system still uses
// DOS's own numbers, so most map to themselves.
#include <windows.h>

#include "platform/dos_error.h"

namespace platform::dos_error {

int fromWindowsError(unsigned long windowsError) {
    switch (windowsError) {
        case ERROR_FILE_NOT_FOUND:
            return kFileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_FILENAME_EXCED_RANGE:
            return kPathNotFound;
        case ERROR_TOO_MANY_OPEN_FILES:
            return kTooManyOpenFiles;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return kDiskWriteError;
        default:  // access denied, sharing and lock violations, a folder ...
            return kAccessDenied;
    }
}

}  // namespace platform::dos_error
