/*
 * Tests the number helpers. Float-to-int conversion truncates toward zero and wraps modulo 2^32,
 * and rounding is floor(x + 0.5). Floats are formatted to 15 significant digits, with NaN and
 * Infinity spelled out. Parsing reads a leading number and ignores the rest, and int32 arithmetic
 * wraps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Number.h"

using namespace runtime;

TEST(Number, FloatToIntTruncatesAndWraps) {
    struct Case {
        double in;
        int32_t out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Example: 1e10 truncates to 10000000000, and minus 2 × 4294967296 that is 1410065408.
    // 2147483648.0 wraps to -2147483648.
    const Case cases[] = {
        {1e10, 1410065408},      {-1e10, -1410065408},       {nan, -2147483648},
        {2147483648.0, -2147483648}, {-2147483649.0, 2147483647}, {0.5, 0},
        {-0.5, 0},               {2.5, 2},                   {-2.7, -2},
        {2147483647.9, 2147483647}, {4294967296.0 + 5, 5},   {INFINITY, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt(c.in), c.out) << c.in;
}

TEST(Number, RoundIsFloorOfHalfUp) {
    struct Case {
        double in;
        int32_t out;
    };
    // -2.5 + 0.5 is -2, whose floor is -2, so halves round toward positive infinity, not away from
    // zero.
    const Case cases[] = {{0.5, 1}, {-0.5, 0}, {2.5, 3}, {-2.5, -2}, {1.49, 1}, {-1.51, -2}};
    for (const auto& c : cases) EXPECT_EQ(roundInt(c.in), c.out) << c.in;
}

TEST(Number, FormatsFloatsWithFifteenDigits) {
    EXPECT_EQ(formatFloat(2.0), "2");
    EXPECT_EQ(formatFloat(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatFloat(1.2345678901234567), "1.23456789012346");
    EXPECT_EQ(formatFloat(1e21), "1e+21");
    EXPECT_EQ(formatFloat(-0.5), "-0.5");
    EXPECT_EQ(formatFloat(std::nan("")), "NaN");
    EXPECT_EQ(formatFloat(-INFINITY), "-Infinity");
}

TEST(Number, ParsesIntegers) {
    struct Case {
        const char* in;
        std::optional<int32_t> out;
    };
    // "4294967297" is 2^32 + 1 and wraps to 1. "0x" with no digits, like a bare sign, gives no
    // value.
    const Case cases[] = {
        {"42", 42},      {"  -17", -17}, {"+8", 8},        {"0x1F", 31},   {"0XfF", 255}, {"12abc", 12},
        {"abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"0x", std::nullopt}, {" \t7", 7},
        {"4294967297", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.in), c.out) << c.in;
}

TEST(Number, ParsesFloats) {
    EXPECT_DOUBLE_EQ(parseFloat("3.25"), 3.25);
    EXPECT_DOUBLE_EQ(parseFloat("  -1e3xyz"), -1000.0);
    EXPECT_DOUBLE_EQ(parseFloat(".5"), 0.5);
    EXPECT_DOUBLE_EQ(parseFloat("7e"), 7.0);
    EXPECT_TRUE(std::isnan(parseFloat("x1")));
    EXPECT_TRUE(std::isnan(parseFloat("")));
    EXPECT_TRUE(std::isnan(parseFloat("inf")));
}

TEST(Number, IntArithmeticWraps) {
    EXPECT_EQ(wrapAdd(2147483647, 1), -2147483648);
    EXPECT_EQ(wrapSub(-2147483648, 1), 2147483647);
    EXPECT_EQ(wrapMul(65536, 65536), 0);
}
