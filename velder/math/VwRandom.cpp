/*
 * Implements VwRandom's seeding and draws. Every seed passes through rangeBound before it reaches
 * internalSeed, and every draw advances that state through generate, so the same calls from the
 * same seed repeat the same values. int_ and float_ scale the unit value (state over the modulus)
 * into their range and draw again while the result is excluded. weightedPick builds on float_,
 * color builds on int_, and floatNormal caches the second value of each Box–Muller pair.
 */
#include "velder/math/VwRandom.h"

#include <algorithm>

#include "runtime/Number.h"
#include "runtime/Random.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

namespace {

// Draws after which a float with exclusions gives up: every reachable value is excluded then.
constexpr int32_t MAX_EXCLUDED_FLOAT_DRAWS = 1000000;

}  // namespace

VwRandom::VwRandom(std::optional<int32_t> seed) {
    // A seed of 0 or below becomes 1, which keeps the state off 0.
    if (seed)
        internalSeed = initialSeed_ = rangeBound(*seed);
    else
        resetInitialSeed();
}

int32_t VwRandom::resetInitialSeed() {
    initialSeed_ = rangeBound(runtime::toInt(runtime::Random::next() * 2147483647.0));
    internalSeed = initialSeed_;
    return initialSeed_;
}

int32_t VwRandom::int_(int32_t min, int32_t max, const std::optional<std::vector<int32_t>>& excludes) {
    if (min == 0 && max == 2147483647 && !excludes) return runtime::toInt(generate());
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // The span in 64 bits, so that ranges wider than 2^31 stay within their bounds.
    const double span = double(int64_t{max} - min + 1);
    // With fewer entries than values, some value is always free, so the scan runs only when the
    // list could cover the range. For example, 1 to 3 with {1, 2, 3} throws.
    if (excludes && static_cast<double>(excludes->size()) >= span) {
        bool anyFree = false;
        for (int64_t v = min; v <= max && !anyFree; ++v)
            anyFree = std::find(excludes->begin(), excludes->end(), v) == excludes->end();
        if (!anyFree)
            throw runtime::Error("VwRandom.int: every value from " + std::to_string(min) + " to " +
                                 std::to_string(max) + " is excluded");
    }
    for (;;) {
        // The state lies in 1..2147483646, so unit is strictly between 0 and 1. For 1 to 6 the
        // span is 6, and a unit of 0.5 gives floor(1 + 3) = 4.
        const int32_t value = runtime::toInt(std::floor(min + unit() * span));
        if (!excludes || std::find(excludes->begin(), excludes->end(), value) == excludes->end()) return value;
    }
}

double VwRandom::float_(double min, double max, const std::optional<std::vector<double>>& excludes) {
    if (min == 0 && max == 1 && !excludes) return unit();
    if (min == max) return min;
    if (min > max) {
        // Swaps the bounds by sums: 5 and 2 become 7 and 5, then 2 and 5.
        min = min + max;
        max = min - max;
        min = min - max;
    }
    // A float range cannot be scanned for a free value, so the redraws are capped instead.
    for (int32_t draws = 0; draws < MAX_EXCLUDED_FLOAT_DRAWS; ++draws) {
        const double value = min + unit() * (max - min);
        if (!excludes || std::find(excludes->begin(), excludes->end(), value) == excludes->end()) return value;
    }
    throw runtime::Error("VwRandom.float: every value from " + runtime::formatFloat(min) + " to " +
                         runtime::formatFloat(max) + " is excluded");
}

int32_t VwRandom::weightedPick(const std::vector<double>& weights) {
    double sum = 0;
    for (double w : weights) sum += w;
    // A zero total returns 0 without drawing, so the state does not advance.
    if (sum == 0) return 0;
    double r = float_(0, sum);
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights {1, 3} sum to 4. A draw of 2.5 passes index 0 (1 is not above 2.5), leaves 1.5,
        // and index 1 wins.
        if (weights[i] > r) return static_cast<int32_t>(i);
        r -= weights[i];
    }
    return 0;
}

double VwRandom::floatNormal(double mean, double deviation) {
    if (_hasFloatNormalSpare) {
        _hasFloatNormalSpare = false;
        return deviation * _floatNormalRho * _floatNormalRand2 + mean;
    }
    _hasFloatNormalSpare = true;
    const double g1 = generate(), g2 = generate();
    const double theta = _twoPI * (g1 / double(MODULUS));
    // g2 lies in 1..2147483646, so 1 - g2/MODULUS is between 0 and 1 and its log is finite and
    // negative.
    _floatNormalRho = std::sqrt(-2 * std::log(1 - g2 / double(MODULUS)));
    _floatNormalRand1 = std::cos(theta);
    _floatNormalRand2 = std::sin(theta);
    return _floatNormalRho * deviation * _floatNormalRand1 + mean;
}

VwColor VwRandom::color(std::optional<VwColor> min, std::optional<VwColor> max, std::optional<int32_t> alpha,
                        bool greyScale) {
    // Bounds per channel, read through a channel getter.
    auto channel = [&](int32_t (VwColor::*get)() const) {
        return int_(min ? ((*min).*get)() : 0, max ? ((*max).*get)() : 255);
    };
    const int32_t red = channel(&VwColor::get_red);
    // Grey copies red into green and blue, and takes effect only when a min or max colour is
    // given.
    const bool grey = greyScale && (min || max);
    const int32_t green = grey ? red : channel(&VwColor::get_green);
    const int32_t blue = grey ? red : channel(&VwColor::get_blue);
    const int32_t a = alpha ? *alpha : channel(&VwColor::get_alpha);
    return VwColor::fromRGB(red, green, blue, a);
}

int32_t VwRandom::set_initialSeed(int32_t value) {
    internalSeed = initialSeed_ = rangeBound(value);
    return initialSeed_;
}

int32_t VwRandom::get_currentSeed() const { return runtime::toInt(internalSeed); }

int32_t VwRandom::set_currentSeed(int32_t value) {
    internalSeed = rangeBound(value);
    return static_cast<int32_t>(internalSeed);
}

RUNTIME_DEFINE_CLASS(VwRandom) {
    // int_, float_ and bool_ are registered as int, float and bool, each with its default list.
    return runtime::ClassBuilder<Self>("velder.math.VwRandom", &runtime::Object::staticClass())
        .constructor<std::optional<int32_t>>()
        .property(RT_PROP(initialSeed))
        .accessors(RT_ACCESSORS(currentSeed))
        .field(RT(_hasFloatNormalSpare))
        .field(RT(_floatNormalRand1))
        .field(RT(_floatNormalRand2))
        .field(RT(_twoPI))
        .field(RT(_floatNormalRho))
        .field(RT(internalSeed))
        .method(RT(resetInitialSeed))
        .method("int", &Self::int_, {0, 2147483647})
        .method("float", &Self::float_, {0.0, 1.0})
        .method("bool", &Self::bool_, {50.0})
        .method(RT(sign), {50.0})
        .method(RT(weightedPick))
        .method(RT(floatNormal), {0.0, 1.0})
        .method(RT(color))
        .method("getObject", &Self::getObject<runtime::Dynamic>)
        .method(RT(generate))
        .staticFunction(RT(rangeBound))
        .staticField(RT(_arrayFloatHelper));
}

}  // namespace velder
