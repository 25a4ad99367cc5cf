/*
 * Writes a corner as fixed-point text by rounding decimal digits, not the binary value.
 * formatCorner takes the shortest digits and their power of ten from to_chars, cuts and rounds
 * that digit string by hand, then lays it out around the point. The digits and the exponent must
 * change together, since the layout places each digit by both.
 */
#include "quindola/number_output.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quindola {
namespace {

constexpr int kDecimals = 10;
constexpr int kSignificantDigits = 11;

}  // namespace

std::string formatCorner(double value) {
    bool negative = value < 0;
    // Shortest round-trip digits, as d.ddde±x: the digits and the power of
    // ten of the first one.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    std::size_t exponentAt = text.find('e');
    int exponent = std::atoi(text.c_str() + exponentAt + 1);
    std::string digits;
    for (std::size_t i = 0; i < exponentAt; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    if (digits == "0")
        exponent = 0;  // zero has no leading digit to place

    // Digits kept: those down to the 10th decimal, 11 at most.
    int kept = std::min(exponent + 1 + kDecimals, kSignificantDigits);
    // Below 1e-11 even the first digit lies past the rounding place, so the value is zero. With
    // kept at 0 that digit still decides: 5e-11 rounds up to 1e-10.
    if (kept < 0) {
        digits = "0";
        exponent = 0;
    } else {
        // Read before the resize below, which drops the deciding digit.
        bool roundUp = static_cast<std::size_t>(kept) < digits.size() &&
                       digits[static_cast<std::size_t>(kept)] >= '5';
        if (static_cast<std::size_t>(kept) < digits.size()) {
            digits.resize(static_cast<std::size_t>(kept));
        }
        if (roundUp) {
            int at = kept - 1;
            while (at >= 0 && digits[static_cast<std::size_t>(at)] == '9') {
                digits[static_cast<std::size_t>(at)] = '0';
                --at;
            }
            if (at >= 0) {
                ++digits[static_cast<std::size_t>(at)];
            } else {
                // The carry ran off the front: 0.99999999999 keeps ten nines, which become zeros,
                // and the new 1 moves the exponent from -1 to 0, giving 1.0000000000.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        // Also true of an empty string, which 4e-11 leaves after keeping no digit.
        if (digits.find_first_not_of('0') == std::string::npos) {
            digits = "0";
            exponent = 0;
        }
    }

    // Place the digits: the first one stands at 10^exponent.
    std::string integerPart, fraction;
    // Starts at 10^0 or higher, so a value below 1 still gets its "0" before the point. Places
    // outside the kept digits are filled with "0": 0.05 has its 5 at index 0, reached at power -2.
    for (int power = std::max(exponent, 0); power >= -kDecimals; --power) {
        int index = exponent - power;
        char digit = index >= 0 && static_cast<std::size_t>(index) < digits.size()
                         ? digits[static_cast<std::size_t>(index)]
                         : '0';
        (power >= 0 ? integerPart : fraction) += digit;
    }
    bool zero = digits == "0";
    return (negative && !zero ? "-" : "") + integerPart + "." + fraction;
}

}  // namespace quindola
