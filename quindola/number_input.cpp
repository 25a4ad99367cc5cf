/*
 * Finds the number in a typed line and converts it under a stricter grammar than strtod's own.
 * numberInLine cuts out the first run of characters between separators and hands it to
 * parseDecimalReal, which walks the run once to check its form and only then converts it and
 * applies the real type's range. Both work on their arguments alone and report failure in the
 * result, without throwing.
 */
#include "quindola/number_input.h"

#include <cmath>
#include <cstdlib>

#include "quindola/real_range.h"

namespace quindola {
namespace {

// Blanks and control characters separate numbers (DEL is an ordinary character).
bool isSeparator(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // separators.
    return static_cast<unsigned char>(c) <= ' ';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> parseDecimalReal(std::string_view run) {
    std::size_t position = 0;
    auto digitsFrom = [&](std::size_t& at) {
        std::size_t first = at;
        while (at < run.size() && isDigit(run[at]))
            ++at;
        return at - first;
    };
    if (position < run.size() && (run[position] == '+' || run[position] == '-'))
        ++position;
    std::size_t mantissaDigits = digitsFrom(position);
    if (position < run.size() && run[position] == '.') {
        ++position;
        mantissaDigits += digitsFrom(position);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (position < run.size() && (run[position] == 'E' || run[position] == 'e')) {
        ++position;
        if (position < run.size() && (run[position] == '+' || run[position] == '-'))
            ++position;
        std::size_t exponentStart = position;
        if (digitsFrom(position) == 0)
            return std::nullopt;
        // Below 64 in magnitude, leading zeros allowed.
        std::string_view exponent = run.substr(exponentStart, position - exponentStart);
        while (exponent.size() > 1 && exponent.front() == '0')
            exponent.remove_prefix(1);
        // The size test comes first and keeps atoi to two digits at most: "0063" is cut to 63 and
        // passes, "064" is refused.
        if (exponent.size() > 2 || std::atoi(std::string(exponent).c_str()) >= 64) {
            return std::nullopt;
        }
    }
    // Leftover characters refuse the whole run: "12abc" is not read as 12.
    if (position != run.size())
        return std::nullopt;

    // The run is now a valid C decimal number, which strtod reads exactly
    // rounded; "5." and ".5" are among the forms it takes.
    std::string text(run);
    double value = std::strtod(text.c_str(), nullptr);
    // The exponent limit alone does not keep the range: 2e38 passes it and is refused here.
    if (!std::isfinite(value) || std::fabs(value) > kLargestReal)
        return std::nullopt;
    // Assigning 0 also drops the sign, so "-0" and "-1e-50" both give plain zero.
    if (std::fabs(value) < kSmallestReal)
        value = 0;
    return value;
}

LineNumber numberInLine(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isSeparator(line[start]))
        ++start;
    if (start == line.size())
        return {LineNumber::Kind::NoNumber, 0, ""};
    std::size_t end = start;
    while (end < line.size() && !isSeparator(line[end]))
        ++end;
    // Cut before parsing, so characters past the limit have no say in whether the run is a number.
    std::string run(line.substr(start, std::min(end - start, kNumberRunLength)));
    std::optional<double> value = parseDecimalReal(run);
    if (!value)
        return {LineNumber::Kind::FormatError, 0, run};
    return {LineNumber::Kind::Number, *value, run};
}

}  // namespace quindola
