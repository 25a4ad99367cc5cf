// The written form of a corner: 10 decimals, at most 11 significant digits,
// halves away from zero.
#include <gtest/gtest.h>

#include "quindola/number_output.h"

namespace {

TEST(NumberOutput, WrittenForms) {
    struct Case {
        double value;
        const char* written;
    };
    for (Case expected : {
             Case{0, "0.0000000000"},
             Case{-0.0, "0.0000000000"},
             Case{0.3, "0.3000000000"},
             Case{-0.125, "-0.1250000000"},
             Case{-1.75, "-1.7500000000"},
             Case{1, "1.0000000000"},
             Case{1e-10, "0.0000000001"},
             Case{0.1234567890123, "0.1234567890"},  // 10 decimals: 10 significant digits
             Case{1.23456789012, "1.2345678901"},
             // From 10 upward the decimals after the 11th significant digit are 0.
             Case{12.34567890123, "12.3456789010"},
             Case{-123.456789012345, "-123.4567890100"},
             Case{1.23456789012345e20, "123456789010000000000.0000000000"},
             Case{1.7e38, "170000000000000000000000000000000000000.0000000000"},
         }) {
        EXPECT_EQ(quindola::formatCorner(expected.value), expected.written) << expected.value;
    }
}

TEST(NumberOutput, RoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* written;
    };
    for (Case expected : {
             Case{0.00000000005, "0.0000000001"},
             Case{-0.00000000005, "-0.0000000001"},
             Case{0.00000000004999, "0.0000000000"},
             Case{-0.00000000004, "0.0000000000"},  // rounds to zero: no sign
             Case{0.12345678905, "0.1234567891"},
             Case{-0.12345678905, "-0.1234567891"},
             Case{2.00000000005, "2.0000000001"},
             Case{2.000000000049999, "2.0000000000"},
             // The half at the 11th significant digit, as typed: its double lies
             // just below it (12.34567890149999...), yet a user typed a half.
             Case{12.3456789015, "12.3456789020"},
             Case{12.3456789014999, "12.3456789010"},
             // Carries run through every digit.
             Case{9.99999999995, "10.0000000000"},
             Case{-99999999999.5, "-100000000000.0000000000"},
             Case{0.99999999995, "1.0000000000"},
         }) {
        EXPECT_EQ(quindola::formatCorner(expected.value), expected.written)
            << std::hexfloat << expected.value;
    }
}

}  // namespace
