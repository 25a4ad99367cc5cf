// Decimal numbers kept digit for digit: a view's centre from its corners is
// worked out in decimal, so that no digit of a deep view is lost to a double
// (quindola's frames, and the big numbers of a Fractint picture).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value (negative ? -1 : 1) * digits * 10^exponent. `digits` has no
// leading zeros; zero is "" and never negative.
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// A number as Fractint reads one from its text: an optional sign, digits
// with an optional point (digits on at least one side), an optional
// exponent ("e" or "E", an optional sign, digits). Nothing for other texts
// and for exponents beyond a million, which no view can use.
std::optional<ExactDecimal> parseExactDecimal(std::string_view text);

// The numbers of a "/"-separated value (corners=, center-mag=), or nothing
// when one is no number.
std::optional<std::vector<ExactDecimal>> parseExactDecimals(std::string_view text);

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b);
// Half of the value: exact, with one more digit at most.
ExactDecimal half(const ExactDecimal& value);
bool operator==(const ExactDecimal& a, const ExactDecimal& b);

// The value times 2^power, exactly (a negative power gives one more digit
// per halving). The caller bounds the power: the work grows with its square.
ExactDecimal timesPowerOfTwo(const ExactDecimal& value, long power);

// The multiple of 10^exponent nearest the value (halves away from zero).
ExactDecimal roundedAt(const ExactDecimal& value, long exponent);

// The value as a long double (rounded once, from its first 40 digits).
long double toLongDouble(const ExactDecimal& value);

// Every digit, written as Fractint reads it back: in fixed point ("-0.5",
// "12.25", "0") when that takes no more than 24 zeros that are not digits of
// the value, else as "d.ddde-N".
std::string toText(const ExactDecimal& value);

}  // namespace platform
