// errno values of failed file operations as DOS error numbers.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/dos_error.h"

namespace platform::dos_error {

int fromOpenErrno(int errnoValue, std::string_view hostPath) {
    switch (errnoValue) {
        case ENOENT: {
            std::string path(hostPath);
            auto slash = path.rfind('/');
            if (slash == std::string::npos)
                return kFileNotFound;
            std::string directory = slash == 0 ? "/" : path.substr(0, slash);
            struct stat info {};
            if (stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                return kFileNotFound;
            return kPathNotFound;
        }
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:  // links that lead round in a circle: no path to the file
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDiskWriteError;
        case EIO:
            return kDiskReadError;
        default:  // EACCES, EPERM, EISDIR, EROFS, ETXTBSY, EEXIST ...
            return kAccessDenied;
    }
}

}  // namespace platform::dos_error
