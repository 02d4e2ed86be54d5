/*
 * Gives the next random double from a replaceable source. A non-empty custom function wins;
 * otherwise a 64-bit Mersenne Twister, seeded once from std::random_device on first use, supplies
 * the number.
 */
#include "runtime/Random.h"

#include <random>

namespace runtime {

namespace {

std::function<double()>& source() {
    static std::function<double()> custom;
    return custom;
}

}  // namespace

double Random::next() {
    if (source()) return source()();
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void Random::setSource(std::function<double()> custom) { source() = std::move(custom); }

}  // namespace runtime
