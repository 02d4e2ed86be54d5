/*
 * Checks every easing function of VwEase against values worked out at t = 0, 0.25, 0.5, 0.75 and
 * 1. It also covers the eases that do not start at 0 or end at 1, which of bounceOut's arcs a
 * bound belongs to, and that the elastic constants are read at each call. Last, it finds the class
 * and its statics by name through the runtime's class registry. Each ease is a plain function that
 * takes a double and returns a double.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "runtime/Convert.h"
#include "velder/tweens/VwEase.h"

namespace velder {
namespace {

// One row per ease: its name for failure messages, the function, and its expected values.
struct EaseCase {
    const char* name;
    double (*fn)(double);
    std::array<double, 5> at;  // t = 0, 0.25, 0.5, 0.75, 1
};

// Worked from the formulas outside the engine (double-precision Python), not by calling it.
const EaseCase kCases[] = {
    {"linear", &VwEase::linear, {0, 0.25, 0.5, 0.75, 1}},
    {"quadIn", &VwEase::quadIn, {0, 0.0625, 0.25, 0.5625, 1}},
    {"quadOut", &VwEase::quadOut, {0, 0.4375, 0.75, 0.9375, 1}},
    {"quadInOut", &VwEase::quadInOut, {0, 0.125, 0.5, 0.875, 1}},
    {"cubeIn", &VwEase::cubeIn, {0, 0.015625, 0.125, 0.421875, 1}},
    {"cubeOut", &VwEase::cubeOut, {0, 0.578125, 0.875, 0.984375, 1}},
    {"cubeInOut", &VwEase::cubeInOut, {0, 0.0625, 0.5, 0.9375, 1}},
    {"quartIn", &VwEase::quartIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {"quartOut", &VwEase::quartOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {"quartInOut", &VwEase::quartInOut, {0, 0.03125, 0.5, 0.96875, 1.0}},
    {"quintIn", &VwEase::quintIn, {0, 0.0009765625, 0.03125, 0.2373046875, 1}},
    {"quintOut", &VwEase::quintOut, {0, 0.7626953125, 0.96875, 0.9990234375, 1}},
    {"quintInOut", &VwEase::quintInOut, {0.0, 0.015625, 0.5, 0.984375, 1.0}},
    {"smoothStepIn", &VwEase::smoothStepIn, {0.0, 0.0859375, 0.3125, 0.6328125, 1.0}},
    {"smoothStepOut", &VwEase::smoothStepOut, {0.0, 0.3671875, 0.6875, 0.9140625, 1.0}},
    {"smoothStepInOut", &VwEase::smoothStepInOut, {0, 0.15625, 0.5, 0.84375, 1}},
    {"smootherStepIn", &VwEase::smootherStepIn, {0.0, 0.0321044921875, 0.20703125, 0.5504150390625, 1.0}},
    {"smootherStepOut", &VwEase::smootherStepOut, {0.0, 0.4495849609375, 0.79296875, 0.9678955078125, 1.0}},
    {"smootherStepInOut", &VwEase::smootherStepInOut, {0, 0.103515625, 0.5, 0.896484375, 1}},
    {"sineIn", &VwEase::sineIn, {0.0, 0.07612046748871326, 0.2928932188134524, 0.6173165676349102, 0.9999999999999999}},
    {"sineOut", &VwEase::sineOut, {0.0, 0.3826834323650898, 0.7071067811865475, 0.9238795325112867, 1.0}},
    {"sineInOut", &VwEase::sineInOut, {0.0, 0.1464466094067262, 0.49999999999999994, 0.8535533905932737, 1.0}},
    {"bounceIn", &VwEase::bounceIn, {0.0, 0.02734375, 0.234375, 0.52734375, 1.0}},
    {"bounceOut", &VwEase::bounceOut, {0.0, 0.47265625, 0.765625, 0.97265625, 1.0}},
    {"bounceInOut", &VwEase::bounceInOut, {0.0, 0.1171875, 0.5, 0.8828125, 1.0}},
    {"circIn", &VwEase::circIn, {-0.0, 0.031754163448145745, 0.1339745962155614, 0.3385621722338523, 1.0}},
    {"circOut", &VwEase::circOut, {0.0, 0.6614378277661477, 0.8660254037844386, 0.9682458365518543, 1.0}},
    {"circInOut", &VwEase::circInOut, {-0.0, 0.0669872981077807, 0.5, 0.9330127018922193, 1.0}},
    {"expoIn", &VwEase::expoIn, {0.0009765625, 0.005524271728019903, 0.03125, 0.1767766952966369, 1}},
    {"expoOut", &VwEase::expoOut, {0, 0.8232233047033631, 0.96875, 0.99447572827198, 0.9990234375}},
    {"expoInOut", &VwEase::expoInOut, {0.00048828125, 0.015625, 0.5, 0.984375, 0.99951171875}},
    {"backIn",
     &VwEase::backIn,
     {-0.0, -0.06413656250000001, -0.08769750000000004, 0.1825903124999999, 0.9999999999999998}},
    {"backOut", &VwEase::backOut, {2.220446049250313e-16, 0.8174096875000001, 1.0876975, 1.0641365625, 1.0}},
    {"backInOut", &VwEase::backInOut, {-0.0, -0.04384875000000002, 0.5000000000000001, 1.04384875, 1.0}},
    {"elasticIn",
     &VwEase::elasticIn,
     {-0.0009765625, 0.0039062499999999952, 1.1481063742006436e-17, -0.12500000000000003, 1.0}},
    {"elasticOut", &VwEase::elasticOut, {0.0, 1.125, 1.0, 0.99609375, 1.0009765625}},
    {"elasticInOut", &VwEase::elasticInOut, {5.740531871003218e-18, -0.06250000000000001, 0.5, 1.0625, 1.0}},
};

TEST(VwEaseTest, EveryFunctionAtTheQuarterPoints) {
    const double ts[] = {0, 0.25, 0.5, 0.75, 1};
    // The count ties the table to the 37 functions that FetchedByName also finds among the
    // statics.
    ASSERT_EQ(std::size(kCases), 37u);
    for (const auto& c : kCases)
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(c.fn(ts[i]), c.at[i], 1e-12) << c.name << " at " << ts[i];
}

TEST(VwEaseTest, EndsOtherThanZeroAndOne) {
    // 0.0009765625 is 2^-10, so expoIn starts just above 0 and expoOut ends 2^-10 short of 1. The
    // in-out form halves both gaps to 2^-11.
    EXPECT_EQ(VwEase::expoIn(0), 0.0009765625);
    EXPECT_EQ(VwEase::expoOut(1), 0.9990234375);
    EXPECT_EQ(VwEase::expoInOut(0), 0.00048828125);
    EXPECT_EQ(VwEase::expoInOut(1), 0.99951171875);
    // elasticIn starts 2^-10 below 0, and elasticOut ends 2^-10 above 1.
    EXPECT_NEAR(VwEase::elasticIn(0), -0.0009765625, 1e-15);
    EXPECT_NEAR(VwEase::elasticOut(1), 1.0009765625, 1e-15);
}

TEST(VwEaseTest, BounceOutTakesTheLaterArcAtItsBounds) {
    // The arcs meet at their bounds and differ only in the last bit there; worked outside:
    // at B1 the earlier arc gives 1.0 and the later 1 − 2⁻⁵³; at B2 the earlier 1 + 2⁻⁵², the later 1.0;
    // at B4 the earlier 1 − 2⁻⁵³, the later 1.0.
    EXPECT_EQ(VwEase::bounceOut(VwEase::B1), 0.99999999999999989);
    EXPECT_EQ(VwEase::bounceOut(VwEase::B2), 1.0);
    EXPECT_EQ(VwEase::bounceOut(VwEase::B4), 1.0);
}

TEST(VwEaseTest, ElasticConstantsAreReadAtEveryCall) {
    // The constants are mutable statics shared by every test, so they are saved here and put back
    // before any check runs.
    const double amplitude = VwEase::ELASTIC_AMPLITUDE, period = VwEase::ELASTIC_PERIOD;
    VwEase::ELASTIC_AMPLITUDE = 2;
    VwEase::ELASTIC_PERIOD = 0.3;
    // s = 0.3 / 2π × asin(0.5) = 0.025; elasticOut(0.25) = 2 × 2^−2.5 × sin(0.225 × 2π / 0.3) + 1
    const double expected = 2 * std::pow(2, -2.5) * std::sin(0.225 * 2 * 3.141592653589793 / 0.3) + 1;
    // Called while the changed constants are in place; the defaults are restored right after.
    const double out = VwEase::elasticOut(0.25);
    VwEase::ELASTIC_AMPLITUDE = amplitude;
    VwEase::ELASTIC_PERIOD = period;
    EXPECT_NEAR(out, expected, 1e-12);
    // 2 × 2^-2.5 = 2^-1.5 ≈ 0.3536, multiplied by sin(1.5π) = −1, plus 1, gives about 0.6464.
    EXPECT_NEAR(out, 0.6464466094067263, 1e-12);
    // With the defaults back, the same call gives the table's 1.125 again, so nothing from the
    // changed constants was kept.
    EXPECT_NEAR(VwEase::elasticOut(0.25), 1.125, 1e-12);
}

TEST(VwEaseTest, FetchedByName) {
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.tweens.VwEase");
    ASSERT_NE(cls, nullptr);
    // Convert turns the Dynamic from readStatic into a VwEaseFunction, which is checked for
    // emptiness before it is called.
    auto quadOut = runtime::Convert<VwEaseFunction>::from(cls->readStatic("quadOut"));
    ASSERT_TRUE(quadOut);
    EXPECT_EQ(quadOut(0.5), 0.75);
    EXPECT_NEAR(cls->readStatic("B3").toFloat(), 0.5454545454545454, 1e-16);
    EXPECT_EQ(cls->readStatic("ELASTIC_PERIOD").toFloat(), 0.4);
    const auto& statics = cls->statics();
    // There are 47 statics: the ten constants at indices 0 to 9, from PI2 to ELASTIC_PERIOD, then
    // the 37 functions at 10 to 46. The first and last functions are the same as in kCases.
    ASSERT_EQ(statics.size(), 47u);
    EXPECT_EQ(statics[0].name, "PI2");
    EXPECT_EQ(statics[9].name, "ELASTIC_PERIOD");
    EXPECT_EQ(statics[10].name, "linear");
    EXPECT_EQ(statics[46].name, "elasticInOut");
}

}  // namespace
}  // namespace velder
