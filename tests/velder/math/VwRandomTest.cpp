/*
 * Checks VwRandom, a Park–Miller generator whose 32-bit state `internalSeed` is advanced by each
 * draw. int_, float_, bool_, sign, weightedPick, floatNormal, color and getObject all build on
 * that draw. Seeds are kept in [1, 2147483646], and the tests count draws by comparing
 * `internalSeed` with a second generator or a known value. The tests also cover exclusion lists
 * and their failure when nothing is left, the cached partner of the normal-distribution pair, and
 * the names the class uses through the runtime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/math/VwRandom.h"
#include "velder/util/VwColor.h"

using velder::VwColor;
using velder::VwRandom;
using velder::test::internal;
using velder::test::internalStatic;

TEST(VwRandom, ParkMillerSequencesFromKnownSeeds) {
    struct Case {
        int32_t seed;
        std::vector<double> states;
    };
    // Each state is the previous one times 48271, modulo 2147483647. From seed 1 that gives 48271,
    // then 48271 * 48271 = 2330089441, less 2147483647, which is 182605794. From 2147483646 the
    // first state is 2147483647 - 48271 = 2147435376.
    const Case cases[] = {
        {1, {48271, 182605794, 1291394886, 1914720637, 2078669041}},
        {0, {48271, 182605794}},  // bounded to 1
        {-5, {48271}},
        {2147483646, {2147435376, 1964877853}},
    };
    for (const auto& c : cases) {
        VwRandom r(c.seed);
        for (double expected : c.states) EXPECT_EQ(r.generate(), expected) << c.seed;
    }
}

TEST(VwRandom, SeedsAreBounded) {
    struct Case {
        int32_t seed, bounded;
    };
    // Seeds outside [1, 2147483646] are clamped into it: 0 and -5 become 1, and 2147483647 becomes
    // 2147483646.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{2147483647, 2147483646}, Case{77, 77}}) {
        VwRandom r(c.seed);
        EXPECT_EQ(r.initialSeed(), c.bounded);
        EXPECT_EQ(r.get_currentSeed(), c.bounded);
    }
    VwRandom r(10);
    r.generate();
    // Setting the current seed moves only the running state. The initial seed stays at 10.
    EXPECT_EQ(r.set_currentSeed(0), 1);
    EXPECT_EQ(r.initialSeed(), 10);
    EXPECT_EQ(r.internalSeed, 1);
    EXPECT_EQ(r.set_initialSeed(-3), 1);
    EXPECT_EQ(r.initialSeed(), 1);
}

TEST(VwRandom, ResetPicksASeedInRangeAndRestartsThere) {
    VwRandom r;
    for (int i = 0; i < 20; ++i) {
        const int32_t seed = r.resetInitialSeed();
        ASSERT_GE(seed, 1);
        ASSERT_LE(seed, 2147483646);
        EXPECT_EQ(r.internalSeed, seed);
        const double first = r.generate();
        r.set_initialSeed(seed);
        // Re-seeding with the returned seed replays the same first value.
        EXPECT_EQ(r.generate(), first);  // a run repeats from its seed
    }
}

TEST(VwRandom, IntAndFloatRanges) {
    VwRandom dice(1);
    std::vector<int32_t> rolls;
    for (int i = 0; i < 5; ++i) rolls.push_back(dice.int_(1, 6));
    EXPECT_EQ(rolls, (std::vector<int32_t>{1, 1, 4, 6, 6}));

    VwRandom unit(1);
    // float_ divides the state by 2147483647, so the first value from seed 1 is 48271 /
    // 2147483647.
    EXPECT_NEAR(unit.float_(), 0.0000224779, 1e-10);
    EXPECT_NEAR(unit.float_(), 0.0850324, 1e-7);
    EXPECT_NEAR(unit.float_(), 0.601353, 1e-6);

    VwRandom full(1), explicitBounds(1);
    // Across the full range 0 to 2147483647 the state itself comes out, 48271 from seed 1.
    EXPECT_EQ(full.int_(), 48271);
    EXPECT_EQ(explicitBounds.int_(0, 2147483647), 48271);

    VwRandom r(99);
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        // Bounds may come in either order. All ten values appearing in 400 draws shows both ends
        // can be reached.
        const int32_t v = r.int_(10, 1);  // bounds either way round
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        seen.insert(v);
        const double f = r.float_(5, 2);
        ASSERT_GE(f, 2);
        ASSERT_LE(f, 5);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(VwRandom, EqualBoundsDoNotDraw) {
    VwRandom r(5);
    // Equal bounds return the bound without drawing, even though 7 is excluded. The state stays at
    // 5.
    EXPECT_EQ(r.int_(7, 7, std::vector<int32_t>{7}), 7);
    EXPECT_EQ(r.float_(2.5, 2.5), 2.5);
    EXPECT_EQ(r.internalSeed, 5);
}

TEST(VwRandom, ExcludedValuesAreDrawnAgain) {
    VwRandom r(3);
    for (int i = 0; i < 200; ++i) {
        const int32_t v = r.int_(1, 4, std::vector<int32_t>{2, 3});
        ASSERT_TRUE(v == 1 || v == 4) << v;
    }
    VwRandom full(1);
    // Excluding the first state makes the generator draw again, returning the second state,
    // 182605794.
    EXPECT_EQ(full.int_(0, 2147483647, std::vector<int32_t>{48271}), 182605794);  // the first state is skipped
}

TEST(VwRandom, ARangeWithEveryValueExcludedRaisesInsteadOfLooping) {
    VwRandom r(3);
    EXPECT_THROW(r.int_(1, 3, std::vector<int32_t>{3, 1, 2}), runtime::Error);
    try {
        r.int_(1, 2, std::vector<int32_t>{1, 2, 5});
        FAIL();
    } catch (const runtime::Error& e) {
        // When every value is excluded, int_ raises this error instead of drawing forever.
        EXPECT_EQ(std::string(e.message()), "VwRandom.int: every value from 1 to 2 is excluded");
    }
    // Between 1 and the next double above it only those two values exist, so excluding both leaves
    // float_ nothing to return.
    const double lo = 1, hi = std::nextafter(1.0, 2.0);  // only two values can come out
    EXPECT_THROW(r.float_(lo, hi, std::vector<double>{lo, hi}), runtime::Error);
    // Duplicate exclusions are ignored when counting what is left, so 2 is still found.
    EXPECT_EQ(r.int_(1, 3, std::vector<int32_t>{1, 3, 3, 1}), 2);  // duplicates do not hide the free value
}

TEST(VwRandom, WideIntRangesStayWithinTheirBounds) {
    VwRandom r(11);
    for (int i = 0; i < 200; ++i) {
        // The span here is 4000000001, more than 32 bits hold, yet every result stays within the
        // bounds.
        const int32_t v = r.int_(-2000000000, 2000000000);
        ASSERT_GE(v, -2000000000);
        ASSERT_LE(v, 2000000000);
    }
}

TEST(VwRandom, ChancesDrawOnceEach) {
    VwRandom r(1);
    for (int i = 0; i < 50; ++i) {
        // Even at the certain chances 0 and 100, each call still draws once: 50 rounds of four
        // calls make 200 draws.
        EXPECT_FALSE(r.bool_(0));
        EXPECT_TRUE(r.bool_(100));
        EXPECT_EQ(r.sign(100), 1);
        EXPECT_EQ(r.sign(0), -1);
    }
    VwRandom reference(1);
    for (int i = 0; i < 200; ++i) reference.generate();
    EXPECT_EQ(r.internalSeed, reference.internalSeed);
}

TEST(VwRandom, WeightedPicks) {
    struct Case {
        std::vector<double> weights;
        int32_t only;  // the one index that can come out
        bool draws;
    };
    // Empty or all-zero weights give index 0 without drawing. With a single non-zero weight that
    // index always comes out, but a draw still happens.
    const Case cases[] = {{{}, 0, false}, {{0, 0}, 0, false}, {{0, 1}, 1, true}, {{0, 0, 3, 0}, 2, true}};
    for (const auto& c : cases) {
        VwRandom r(7);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(r.weightedPick(c.weights), c.only);
        EXPECT_EQ(r.internalSeed != 7, c.draws);
    }
    VwRandom r(7);
    int counts[2] = {0, 0};
    for (int i = 0; i < 4000; ++i) ++counts[r.weightedPick({1, 3})];
    // Weights 1 and 3 give index 1 about 3 / 4 of the time.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
}

TEST(VwRandom, FloatNormalCachesThePartner) {
    VwRandom r(42);
    const double first = r.floatNormal(10, 2);
    const double afterPair = r.internalSeed;
    const double second = r.floatNormal(100, 3);
    EXPECT_EQ(r.internalSeed, afterPair);  // no draw for the partner
    // Both values share one rho, so the first standardized value times rand2 / rand1 equals the
    // second standardized value.
    EXPECT_NEAR(
        (first - 10) / 2 * internal<double>(&r, "_floatNormalRand2") / internal<double>(&r, "_floatNormalRand1"),
        (second - 100) / 3, 1e-12);
    // The partner survives a re-seed.
    r.floatNormal();
    r.set_initialSeed(5);
    // After the re-seed the cached partner, rho times rand2, comes out scaled to mean 0 and
    // deviation 1, without drawing, so the state is still 5.
    EXPECT_EQ(r.floatNormal(0, 1), internal<double>(&r, "_floatNormalRho") * internal<double>(&r, "_floatNormalRand2"));
    EXPECT_EQ(r.internalSeed, 5);

    VwRandom many(3);
    double sum = 0, squares = 0;
    for (int i = 0; i < 20000; ++i) {
        const double v = many.floatNormal(5, 2);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / 20000, variance = squares / 20000 - mean * mean;
    EXPECT_NEAR(mean, 5, 0.05);
    EXPECT_NEAR(std::sqrt(variance), 2, 0.05);
}

TEST(VwRandom, Colours) {
    VwRandom r(9);
    bool sawDifferentChannels = false;
    for (int i = 0; i < 50; ++i) {
        const VwColor any = r.color(std::nullopt, std::nullopt, std::nullopt, true);  // grey scale needs a bound
        sawDifferentChannels |= any.get_red() != any.get_green() || any.get_green() != any.get_blue();
        // Colours are 0xAARRGGBB. With grey scale every channel equals red, and the minimum of
        // 0x80404040 keeps alpha at 0x80 or more and red at 0x40 or more.
        const VwColor grey = r.color(VwColor(0x80404040), std::nullopt, std::nullopt, true);
        EXPECT_EQ(grey.get_red(), grey.get_green());
        EXPECT_EQ(grey.get_red(), grey.get_blue());
        EXPECT_GE(grey.get_red(), 0x40);
        EXPECT_GE(grey.get_alpha(), 0x80);
        const VwColor bounded = r.color(VwColor(0x10203040), VwColor(0x20304050));
        EXPECT_TRUE(bounded.get_red() >= 0x20 && bounded.get_red() <= 0x30);
        EXPECT_TRUE(bounded.get_blue() >= 0x40 && bounded.get_blue() <= 0x50);
        EXPECT_TRUE(bounded.get_alpha() >= 0x10 && bounded.get_alpha() <= 0x20);
        // A maximum of 0x0F0F0F0F caps every channel at 0x0F, so no high-nibble bit is set.
        const VwColor capped = r.color(std::nullopt, VwColor(0x0F0F0F0F));
        EXPECT_EQ(capped.value & 0xF0F0F0F0, 0u);
    }
    EXPECT_TRUE(sawDifferentChannels);
    // The third argument sets alpha and is clamped to 0..255.
    EXPECT_EQ(r.color(std::nullopt, std::nullopt, 300).get_alpha(), 255);
    EXPECT_EQ(r.color(std::nullopt, std::nullopt, -5).get_alpha(), 0);
}

TEST(VwRandom, GetObjectPicksWithinTheClampedSlice) {
    VwRandom r(4);
    // An empty list yields a default value, 0 for int.
    EXPECT_EQ(r.getObject(std::vector<int>{}), 0);
    const std::vector<int> objects{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int32_t start;
        std::optional<int32_t> end;
        int lo, hi;
    };
    // Start and end are inclusive indices. They are swapped when reversed, clamped to the list, so
    // 20 becomes 9 and -4 becomes 0, and a missing end means the last index.
    for (const Case c : {Case{5, 2, 2, 5}, Case{3, 20, 3, 9}, Case{-4, 0, 0, 0}, Case{0, std::nullopt, 0, 9}}) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(r.getObject(objects, std::nullopt, c.start, c.end));
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
        EXPECT_EQ(seen.size(), size_t(c.hi - c.lo + 1));
    }
    // With weights, only the weighted index, 2, can come out. The weights stay behind in the
    // static `_arrayFloatHelper`.
    EXPECT_EQ(r.getObject(objects, std::vector<double>{0, 0, 1}, 0, 9), 2);  // the slice ends with the weights
    EXPECT_EQ(internalStatic<std::optional<std::vector<double>>>(VwRandom::staticClass(), "_arrayFloatHelper"),
              (std::vector<double>{0, 0, 1}));
}

TEST(VwRandom, ByNameKeepsTheLanguageNames) {
    auto r = runtime::make<VwRandom>(1);
    // By name the methods answer to "int", "float" and "bool". From seed 1, int(1, 6) consumes
    // 48271, so float then returns the second state over 2147483647.
    EXPECT_EQ(runtime::getFieldByName(r.get(), "int").call({1, 6}).toInt(), 1);
    EXPECT_NEAR(runtime::getFieldByName(r.get(), "float").call().toFloat(), 182605794 / 2147483647.0, 1e-15);
    EXPECT_TRUE(runtime::getFieldByName(r.get(), "bool").call({100.0}).toBool());
    runtime::setPropertyByName(r.get(), "initialSeed", 0);
    EXPECT_EQ(r->initialSeed(), 1);  // through set_initialSeed
    runtime::setPropertyByName(r.get(), "currentSeed", 12);
    // currentSeed is a property only. Reading it as a field gives null.
    EXPECT_EQ(runtime::getPropertyByName(r.get(), "currentSeed").toInt(), 12);
    EXPECT_TRUE(runtime::getFieldByName(r.get(), "currentSeed").isNull());
    auto picked = runtime::getFieldByName(r.get(), "getObject")
                      .call({runtime::make<runtime::Array>(std::vector<runtime::Dynamic>{"a", "b"}),
                             runtime::make<runtime::Array>(std::vector<runtime::Dynamic>{0.0, 1.0})});
    EXPECT_EQ(picked.asString(), "b");
    // rangeBound applies the same clamp as the seed setters, turning 0 into 1.
    EXPECT_EQ(VwRandom::staticClass().readStatic("rangeBound").call({0}).toInt(), 1);
    auto made = VwRandom::staticClass().create({5});
    EXPECT_EQ(runtime::getFieldByName(made.get(), "initialSeed").toInt(), 5);
}
