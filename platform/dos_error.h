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

// A short English description of a DOS error number.
std::string_view describe(int number);

}  // namespace platform::dos_error
