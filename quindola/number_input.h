// Reading a number the way quindola's prompts take it: blanks, control
// characters and empty lines before it are skipped, the number is the run of
// characters up to the next blank or control character (64 at most), and the
// rest of the typed line is dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quindola {

// Characters taken of a number's run; the rest of the run is dropped.
inline constexpr std::size_t kNumberRunLength = 64;

// A decimal real: optional sign, digits with an optional point and fraction
// (digits on at least one side), an optional exponent (E or e, optional sign,
// a whole number below 64), the value inside the real type's range. Values
// too small for the real type read as 0. Nothing for anything else.
std::optional<double> parseDecimalReal(std::string_view run);

// What one typed line gives a prompt that waits for a number.
struct LineNumber {
    enum class Kind { NoNumber, Number, FormatError } kind;
    double value = 0;
    std::string run;  // the characters taken as the number
};

// Looks for the number in one typed line: NoNumber when the line holds only
// blanks and control characters (the prompt goes on waiting on the next line).
LineNumber numberInLine(std::string_view line);

}  // namespace quindola
