// The range of the real type that quindola's numbers keep: the 6-byte real
// (8-bit exponent, 40-bit significand) that its batch files were made with.
// The numbers are carried as doubles, but a value beyond this range is an
// error, and one too small for it is zero, as the original type held them.
#pragma once

namespace quindola {

// (2 - 2^-39) * 2^126, about 1.7014118346e38.
inline constexpr double kLargestReal = (2.0 - 0x1p-39) * 0x1p126;
// 2^-128, about 2.9387358771e-39.
inline constexpr double kSmallestReal = 0x1p-128;

}  // namespace quindola
