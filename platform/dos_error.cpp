#include "dos_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "program_exit.h"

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

std::string_view describe(int number) {
    switch (number) {
        case kFileNotFound:
            return "file not found";
        case kPathNotFound:
            return "path not found";
        case kTooManyOpenFiles:
            return "too many open files";
        case kAccessDenied:
            return "access denied";
        case kDiskReadError:
            return "disk read error";
        case kDiskWriteError:
            return "disk write error";
        case kInvalidNumericFormat:
            return "invalid numeric format";
        case kDivisionByZero:
            return "division by zero";
        case kFloatingPointOverflow:
            return "floating point overflow";
        default:
            return "error";
    }
}

}  // namespace platform::dos_error

namespace platform {

std::string runtimeErrorReport(const RunTimeError& error) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", error.number);
    std::string report = "Runtime error ";
    report += number;
    if (!error.what.empty()) {
        report += ": ";
        report += error.what;
    }
    report += " (";
    report += dos_error::describe(error.number);
    report += ")";
    return report;
}

void printRuntimeError(const RunTimeError& error) {
    std::string line = runtimeErrorReport(error) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
