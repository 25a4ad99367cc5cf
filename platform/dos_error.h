// DOS error numbers, as the run-time error report and the exit status give them.
#pragma once

#include <string_view>

namespace platform::dos_error {

inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kInvalidNumericFormat = 106;
inline constexpr int kDivisionByZero = 200;
inline constexpr int kFloatingPointOverflow = 205;

// Maps an errno value of a failed open or create to its DOS number.
// `hostPath` lets ENOENT tell "file not found" from "path not found".
// (Unix only: Windows reports the DOS numbers itself.)
int fromOpenErrno(int errnoValue, std::string_view hostPath);

// Maps a Windows error code (GetLastError) to its DOS number: the common
// ones are the same numbers. (Windows only.)
int fromWindowsError(unsigned long windowsError);

// A short English description of a DOS error number.
std::string_view describe(int number);

}  // namespace platform::dos_error
