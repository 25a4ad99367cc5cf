/*
 * Does decimal arithmetic on strings of digits, so sums, halvings and scalings by powers of two
 * lose nothing; precision is given up only in roundedAt and toLongDouble. Parsing and arithmetic
 * both end in one normal form, without leading or trailing zeros and with zero as the empty
 * string, and equality and the tests for zero rely on that form. Addition first writes both
 * operands at the lower exponent and then works on plain digit strings, while subtraction is
 * addition of the negated operand. The functions share no state, so they can be called in any
 * order.
 */
#include "platform/exact_decimal.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Bounds the exponent as written in a text. The digits after the point are subtracted later, so a
// stored exponent may lie somewhat below minus this limit.
constexpr long kExponentLimit = 1000000;
constexpr long kPlainZeroLimit = 24;
constexpr std::size_t kLongDoubleDigits = 40;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading zeros dropped, trailing zeros moved into the exponent.
ExactDecimal normalised(ExactDecimal value) {
    // Zero is returned as a fresh value, which also clears its sign and exponent. Otherwise
    // "00120" with exponent 0 becomes "12" with exponent 1; the exponent must be raised before the
    // erase, because it is counted from the old length.
    const std::size_t first = value.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return ExactDecimal{};
    value.digits.erase(0, first);
    const std::size_t last = value.digits.find_last_not_of('0');
    value.exponent += static_cast<long>(value.digits.size() - last - 1);
    value.digits.erase(last + 1);
    return value;
}

// The digits of `value` with its exponent lowered to `exponent` (not above its own).
std::string digitsAt(const ExactDecimal& value, long exponent) {
    // A target above the value's own exponent would make the difference negative and the cast an
    // enormous length. Example: "12" with exponent 1, asked for at -1, gives "1200".
    return value.digits + std::string(static_cast<std::size_t>(value.exponent - exponent), '0');
}

// Comparing lengths first is right only without leading zeros or with both strings padded to one
// width, as operator+ pads them. At equal length the order of the characters is the order of the
// numbers.
int compareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Both digit strings of equal length; a >= b for the difference.
std::string addDigits(const std::string& a, const std::string& b) {
    // One place more than the operands takes the last carry; when there is none, a leading zero
    // stays for normalised to drop.
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t at = a.size() - 1 - i;
        const int digit = (a[at] - '0') + (b[at] - '0') + carry;
        sum[sum.size() - 1 - i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// Needs a >= b at equal length, so that no borrow is left after the first digit. The caller swaps
// the operands to ensure this and sets the sign itself.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int digit = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = digit < 0;
        difference[i] = static_cast<char>('0' + digit + 10 * borrow);
    }
    return difference;
}

}  // namespace

// The whole text must be used up, so blanks or trailing characters make it fail. Example:
// "12.50e1" collects the digits 1250 with 2 after the point, giving exponent 1 - 2 = -1, which
// normalises to 125 with exponent 0.
std::optional<ExactDecimal> parseExactDecimal(std::string_view text) {
    std::size_t at = 0;
    ExactDecimal value;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        value.negative = text[at++] == '-';
    bool anyDigit = false;
    long fractionDigits = 0;
    bool inFraction = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            value.digits += text[at];
            anyDigit = true;
            fractionDigits += inFraction;
        } else if (text[at] == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (at == text.size())
            return std::nullopt;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            exponent = exponent * 10 + (text[at] - '0');
            // Tested after each digit, so the exponent cannot overflow however many digits follow;
            // exactly 1000000 still passes.
            if (exponent > kExponentLimit)
                return std::nullopt;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (at != text.size())
        return std::nullopt;
    value.exponent = exponent - fractionDigits;
    const bool negative = value.negative;
    value = normalised(value);
    // A text such as "-0.00" comes out as plain zero, without a sign.
    value.negative = negative && !value.digits.empty();
    return value;
}

std::optional<std::vector<ExactDecimal>> parseExactDecimals(std::string_view text) {
    std::vector<ExactDecimal> numbers;
    for (;;) {
        const std::size_t slash = text.find('/');
        // Without a slash the position is npos and substr takes all that is left. An empty part,
        // as in "1//2" or after a final slash, is no number and fails the whole list.
        auto number = parseExactDecimal(text.substr(0, slash));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (slash == std::string_view::npos)
            return numbers;
        text.remove_prefix(slash + 1);
    }
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
    // Returning early for zero also keeps its exponent 0 from forcing a large operand to be
    // written out with all its zeros.
    if (a.digits.empty())
        return b;
    if (b.digits.empty())
        return a;
    // Example: 12.5 + -0.75 is 125 at -1 and 75 at -2; at the shared exponent -2 they become 1250
    // and 0075, whose difference 1175 reads 11.75. The strings grow with the distance between the
    // two exponents.
    const long exponent = std::min(a.exponent, b.exponent);
    std::string x = digitsAt(a, exponent);
    std::string y = digitsAt(b, exponent);
    const std::size_t width = std::max(x.size(), y.size());
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    ExactDecimal sum;
    sum.exponent = exponent;
    if (a.negative == b.negative) {
        sum.digits = addDigits(x, y);
        sum.negative = a.negative;
    } else {
        const int order = compareMagnitudes(x, y);
        if (order == 0)
            return ExactDecimal{};
        sum.digits = order > 0 ? subtractDigits(x, y) : subtractDigits(y, x);
        sum.negative = order > 0 ? a.negative : b.negative;
    }
    return normalised(sum);
}

ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) {
    ExactDecimal negated = b;
    // A zero operand must stay unsigned, since operator+ may hand it back unchanged.
    negated.negative = !b.digits.empty() && !b.negative;
    return a + negated;
}

ExactDecimal half(const ExactDecimal& value) {
    // x / 2 = 5x / 10.
    ExactDecimal result = value;
    std::string product(value.digits.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = value.digits.size(); i-- > 0;) {
        // The carry is at most 4, as 9 * 5 + 4 = 49. Example: 25 gives 125 with the exponent one
        // lower, 12.5.
        const int digit = (value.digits[i] - '0') * 5 + carry;
        product[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    product[0] = static_cast<char>('0' + carry);
    result.digits = product;
    result.exponent = value.exponent - 1;
    return normalised(result);
}

bool operator==(const ExactDecimal& a, const ExactDecimal& b) {
    // Compares the representation, so both values must be in normal form: "10" with exponent 0
    // would differ from "1" with exponent 1.
    return a.negative == b.negative && a.digits == b.digits && a.exponent == b.exponent;
}

ExactDecimal timesPowerOfTwo(const ExactDecimal& value, long power) {
    // 2^-n = 5^n / 10^n; several factors at once, each below 2^31, so that
    // a digit times the factor plus the carry stays within 64 bits.
    constexpr long kUpStep = 30, kDownStep = 13;
    ExactDecimal result = value;
    if (value.digits.empty())
        return result;
    long left = power < 0 ? -power : power;
    while (left > 0) {
        const long step = std::min(left, power < 0 ? kDownStep : kUpStep);
        std::uint64_t factor = 1;
        for (long i = 0; i < step; ++i)
            factor *= power < 0 ? 5 : 2;
        std::uint64_t carry = 0;
        for (std::size_t i = result.digits.size(); i-- > 0;) {
            const std::uint64_t digit =
                static_cast<std::uint64_t>(result.digits[i] - '0') * factor + carry;
            result.digits[i] = static_cast<char>('0' + digit % 10);
            carry = digit / 10;
        }
        std::string front;
        // What is carried past the first digit can be several digits long and is put in front,
        // lowest digit first.
        for (; carry > 0; carry /= 10)
            front.insert(front.begin(), static_cast<char>('0' + carry % 10));
        result.digits.insert(0, front);
        left -= step;
    }
    if (power < 0)
        result.exponent += power;
    return normalised(result);
}

ExactDecimal roundedAt(const ExactDecimal& value, long exponent) {
    if (value.digits.empty() || value.exponent >= exponent)
        return value;
    const long dropped = exponent - value.exponent;
    const long size = static_cast<long>(value.digits.size());
    if (dropped > size)
        return ExactDecimal{};  // below a tenth of 10^exponent
    ExactDecimal result;
    result.negative = value.negative;
    result.exponent = exponent;
    result.digits = "0" + value.digits.substr(0, static_cast<std::size_t>(size - dropped));
    // The first dropped digit alone decides, since 5 or more there means at least half. Example:
    // 9.96 at exponent -1 keeps "099", drops the 6, and the carry turns it into "100", that is 10.
    // When every digit is dropped, only the "0" is left to be raised.
    if (value.digits[static_cast<std::size_t>(size - dropped)] >= '5') {
        std::size_t at = result.digits.size();
        while (at-- > 0 && result.digits[at] == '9')
            result.digits[at] = '0';
        ++result.digits[at];  // the leading "0" stops the carry
    }
    result = normalised(result);
    result.negative = value.negative && !result.digits.empty();
    return result;
}

long double toLongDouble(const ExactDecimal& value) {
    if (value.digits.empty())
        return 0;
    const std::size_t kept = std::min(value.digits.size(), kLongDoubleDigits);
    // Digits beyond the limit are cut, not rounded, and the exponent rises by their number to keep
    // the magnitude. The text holds no point, so the locale's decimal sign cannot affect strtold.
    const long exponent = value.exponent + static_cast<long>(value.digits.size() - kept);
    const std::string text =
        (value.negative ? "-" : "") + value.digits.substr(0, kept) + "e" + std::to_string(exponent);
    return std::strtold(text.c_str(), nullptr);
}

std::string toText(const ExactDecimal& value) {
    if (value.digits.empty())
        return "0";
    const std::string sign = value.negative ? "-" : "";
    const long count = static_cast<long>(value.digits.size());
    // Zero or negative when the value is below 1: 5 with exponent -3 gives -2, hence two zeros
    // after "0." and the text "0.005".
    const long pointAt = count + value.exponent;  // digits before the point
    if (value.exponent >= 0 && value.exponent <= kPlainZeroLimit)
        return sign + value.digits + std::string(static_cast<std::size_t>(value.exponent), '0');
    if (value.exponent < 0 && pointAt > 0) {
        return sign + value.digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
               value.digits.substr(static_cast<std::size_t>(pointAt));
    }
    if (value.exponent < 0 && -pointAt <= kPlainZeroLimit)
        return sign + "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + value.digits;
    std::string text = sign + value.digits.substr(0, 1);
    if (count > 1)
        text += "." + value.digits.substr(1);
    // One digit stands before the point, so the exponent is one less than pointAt: 125 with
    // exponent 30 has pointAt 33 and is written "1.25e32".
    return text + "e" + std::to_string(pointAt - 1);
}

}  // namespace platform
