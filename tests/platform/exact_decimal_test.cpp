// Decimal numbers kept digit for digit: the middle of two corners as
// quindola's frames write it, and Fractint's big numbers (a whole number
// times a power of two) made decimal and rounded where a view needs.
#include "platform/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The middle of two corners, as the frames write it.
std::string middle(const std::string& a, const std::string& b) {
    return platform::toText(
        platform::half(*platform::parseExactDecimal(a) + *platform::parseExactDecimal(b)));
}

TEST(ExactDecimal, MiddleOfTwoCornersKeepsEveryDigit) {
    struct Case {
        const char* a;
        const char* b;
        const char* middle;
    } cases[] = {
        {"-2.5", "1.5", "-0.5"},
        {"-1.5", "1.5", "0"},
        {"0.3", "0.4", "0.35"},
        {"1", "2", "1.5"},
        {"-2.0", "2.000012", "0.000006"},
        {"+.5", "5.", "2.75"},
        // 40 digits, far beyond a double, the last one halved into one more.
        {"-0.7436438870371587048905961558529962680141",
         "-0.7436438870371587048905961558529962680139",
         "-0.743643887037158704890596155852996268014"},
        {"0.1000000000000000000000000000000000000001", "0",
         "0.05000000000000000000000000000000000000005"},
        {"1e-40", "3E-40", "2e-40"},
        {"-1.5e3", "12.5", "-743.75"},
        {"123456789012345678901234567890", "1", "61728394506172839450617283945.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(middle(c.a, c.b), c.middle) << c.a << " " << c.b;
    for (const char* notNumber : {"", "-", ".", "1e", "1.2.3", "0x10", "1e+", "inf", "1/2", "e5"})
        EXPECT_FALSE(platform::parseExactDecimal(notNumber)) << notNumber;
}

TEST(ExactDecimal, PowersOfTwoAndRounding) {
    auto text = [](const platform::ExactDecimal& value) { return platform::toText(value); };
    auto number = [](const char* value) { return *platform::parseExactDecimal(value); };
    struct Case {
        const char* value;
        long power;
        const char* product;
    } products[] = {
        {"3", 0, "3"},
        {"3", 1, "6"},
        {"-3", 40, "-3298534883328"},
        {"1", -1, "0.5"},
        {"-1", -8, "-0.00390625"},
        // 2^-100, its 100 digits whole; several factors of 5 per pass.
        {"1", -100,
         "7.88860905221011805411728565282786229673206435109023004770278930664062"
         "5e-31"},
        {"0", -5000, "0"},
    };
    for (const auto& c : products)
        EXPECT_EQ(text(platform::timesPowerOfTwo(number(c.value), c.power)), c.product)
            << c.value << " " << c.power;
    struct Rounding {
        const char* value;
        long exponent;
        const char* rounded;
    } roundings[] = {
        {"1.2345", -2, "1.23"}, {"1.235", -2, "1.24"}, {"-1.235", -2, "-1.24"},
        {"9.9996", -3, "10"},   {"-0.0004", -3, "0"},  {"0.0005", -3, "0.001"},
        {"0.00004", -3, "0"},   {"123", -3, "123"},    {"1250", 2, "1300"},
    };
    for (const auto& c : roundings)
        EXPECT_EQ(text(platform::roundedAt(number(c.value), c.exponent)), c.rounded)
            << c.value << " " << c.exponent;
    auto three = platform::parseExactDecimals("-1.5/2e3/.25");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->size(), 3u);
    EXPECT_EQ(text((*three)[1]), "2000");
    for (const char* notNumbers : {"", "1/", "/1", "1//2", "1/x"})
        EXPECT_FALSE(platform::parseExactDecimals(notNumbers)) << notNumbers;
}

}  // namespace
