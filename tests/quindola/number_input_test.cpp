// How a typed answer becomes a number, or a format error.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quindola/number_input.h"

namespace {

using quindola::LineNumber;
using quindola::numberInLine;
using quindola::parseDecimalReal;

TEST(NumberInput, AcceptedForms) {
    struct Case {
        const char* run;
        double value;
    };
    for (Case accepted : {
             Case{"5", 5},
             Case{"-5", -5},
             Case{"+5", 5},
             Case{"5.", 5},
             Case{".5", 0.5},
             Case{"-.5", -0.5},
             Case{"0", 0},
             Case{"-1.75", -1.75},
             Case{"1.5e10", 1.5e10},
             Case{"1.5E+10", 1.5e10},
             Case{"2.5e-3", 2.5e-3},
             Case{"0.00001e43", 1e38},
             Case{"1e-63", 0},        // below the real type's smallest magnitude: zero
             Case{"1E037", 1e37},     // the exponent's value counts, not its digits
             Case{"1.7e38", 1.7e38},  // just inside the real range
             Case{"-1.7e38", -1.7e38},
             Case{"1e-38", 1e-38},
         }) {
        std::optional<double> value = parseDecimalReal(accepted.run);
        ASSERT_TRUE(value.has_value()) << accepted.run;  // no value past a failed parse
        EXPECT_DOUBLE_EQ(*value, accepted.value) << accepted.run;
    }
}

TEST(NumberInput, FormatErrors) {
    // clang-format off
    for (const char* rejected : {
             "", ".", "+", "-", "+.", "e5", ".e5", "1e", "1e+", "1e-",
             "1e64", "1e-64", "1E064", "0.0000001e64", "1e100",  // exponents of 64 or more
             "1.2.3", "1,5", "--1", "+-1", "1.5x", "abc", "0x10", "1e5.5", "1e+-5", "5 ",
             "inf", "nan",
             "2e38", "-1.8e38", "1e63",  // beyond the real range
             "99999999999999999999999999999999999999999",
         }) {
        EXPECT_FALSE(parseDecimalReal(rejected).has_value()) << '"' << rejected << '"';
    }
    // clang-format on
}

TEST(NumberInput, NumberInATypedLine) {
    struct Case {
        std::string line;
        LineNumber::Kind kind;
        double value;
    };
    using Kind = LineNumber::Kind;
    for (const Case& expected : {
             Case{"", Kind::NoNumber, 0}, Case{"   \t \r", Kind::NoNumber, 0},
             Case{"1.5", Kind::Number, 1.5}, Case{"  \t-2", Kind::Number, -2},
             Case{"\x01\x1b"
                  "7",
                  Kind::Number, 7},                         // control characters are skipped
             Case{"1.5 and more text", Kind::Number, 1.5},  // the rest of the line is dropped
             Case{"1.5\tabc", Kind::Number, 1.5}, Case{"abc 5", Kind::FormatError, 0},
             Case{"1.5;2", Kind::FormatError, 0},
             // Only 64 characters of a run are taken; the characters after
             // them are dropped unseen.
             Case{std::string(63, '0') + "1abc", Kind::Number, 1},
             Case{std::string(63, '0') + "12345", Kind::Number, 1},
             Case{"1" + std::string(70, '0'), Kind::FormatError, 0},  // 1e63: beyond the range
         }) {
        LineNumber found = numberInLine(expected.line);
        EXPECT_EQ(found.kind, expected.kind) << '"' << expected.line << '"';
        if (expected.kind == Kind::Number) {
            EXPECT_DOUBLE_EQ(found.value, expected.value) << '"' << expected.line << '"';
        }
    }
    EXPECT_EQ(numberInLine("  abc! more").run, "abc!");
}

}  // namespace
