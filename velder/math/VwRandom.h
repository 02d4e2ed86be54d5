#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/VwColor.h"

namespace velder {

// The seeded Park–Miller (Lehmer) generator: state × 48271 mod (2^31 − 1), exact in 64-bit
// floats, with ranges, exclusions, chances, weighted picks, normal values and colours on top.
// Every seed is bounded into 1..2147483646, so the state never becomes 0.
class VwRandom : public runtime::Object {
public:
    RUNTIME_CLASS(VwRandom)

    static constexpr double MULTIPLIER = 48271.0;
    static constexpr int32_t MODULUS = 2147483647;

    // Without a seed the generator is seeded as resetInitialSeed does.
    explicit VwRandom(std::optional<int32_t> seed = std::nullopt);

    // A new seed from the system's uniform random source; the sequence restarts there.
    int32_t resetInitialSeed();

    // An integer in min..max (bounds given either way round); the full default range with no
    // list is the state itself (1..2147483646). Values in `excludes` are drawn again; a list
    // that leaves no value free raises an error.
    int32_t int_(int32_t min = 0, int32_t max = 2147483647,
                 const std::optional<std::vector<int32_t>>& excludes = std::nullopt);
    // A float in min..max; the default range with no list is the unit value itself.
    double float_(double min = 0, double max = 1, const std::optional<std::vector<double>>& excludes = std::nullopt);
    bool bool_(double chance = 50) { return float_(0, 100) < chance; }
    int32_t sign(double chance = 50) { return float_(0, 100) < chance ? 1 : -1; }
    // An index chosen with probability proportional to its weight; 0 when nothing can be chosen.
    int32_t weightedPick(const std::vector<double>& weights);
    // Box–Muller: every other call returns the cached partner of the previous pair.
    double floatNormal(double mean = 0, double deviation = 1);
    VwColor color(std::optional<VwColor> min = std::nullopt, std::optional<VwColor> max = std::nullopt,
                  std::optional<int32_t> alpha = std::nullopt, bool greyScale = false);

    // A weighted pick among objects[start..end]; the default for an absent value (null) for an empty list.
    template <class T>
    T getObject(const std::vector<T>& objects, const std::optional<std::vector<double>>& weights = std::nullopt,
                int32_t start = 0, std::optional<int32_t> end = std::nullopt);

    // One generator step: the new state.
    double generate() { return internalSeed = std::fmod(internalSeed * MULTIPLIER, double(MODULUS)); }

    static int32_t rangeBound(int32_t value) { return value < 1 ? 1 : value > 2147483646 ? 2147483646 : value; }

    int32_t set_initialSeed(int32_t value);
    int32_t get_currentSeed() const;
    int32_t set_currentSeed(int32_t value);

    int32_t initialSeed() const { return initialSeed_; }
    double internalSeed = 1;

private:
    double unit() { return generate() / double(MODULUS); }

    // The second normal value of the last pair drawn, and the pair's working values.
    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI = 3.141592653589793 + 3.141592653589793;
    double _floatNormalRho = 0;

    // The slice of weights that the last getObject picked from.
    static inline std::optional<std::vector<double>> _arrayFloatHelper;

protected:
    int32_t initialSeed_ = 1;
};

template <class T>
T VwRandom::getObject(const std::vector<T>& objects, const std::optional<std::vector<double>>& weights, int32_t start,
                      std::optional<int32_t> end) {
    if (objects.empty()) return T{};
    const std::vector<double> ones(weights ? 0 : objects.size(), 1.0);
    const std::vector<double>& w = weights ? *weights : ones;
    const int32_t last = static_cast<int32_t>(objects.size()) - 1;
    int32_t to = end.value_or(last);
    start = std::clamp(start, 0, last);
    to = std::clamp(to, 0, last);
    if (start > to) std::swap(start, to);
    to = std::min(to, static_cast<int32_t>(w.size()) - 1);
    std::vector<double> slice;
    if (start <= to) slice.assign(w.begin() + start, w.begin() + to + 1);
    _arrayFloatHelper = slice;
    return objects[start + weightedPick(slice)];
}

}  // namespace velder
