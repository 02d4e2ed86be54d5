/*
 * Defines easing curves as plain functions of progress t. Most of them map 0 to 0 and 1 to 1. Each
 * in-out form runs an in curve over the first half and an out curve over the second, and the two
 * meet at 0.5. The smooth-step forms reuse two file-local polynomials. The bounce forms are built
 * from bounceOut. The elastic forms read the two tunable statics at every call. Registration
 * exposes every constant and function to the runtime.
 */
#include "velder/tweens/VwEase.h"

#include <cmath>
#include <numbers>

#include "velder/util/RuntimeConverts.h"

namespace velder {

namespace {
constexpr double PI = std::numbers::pi;

// Cubic 3x² − 2x³: 0 at 0, 0.5 at 0.5, 1 at 1, with zero slope at both ends.
double smoothStep(double x) { return x * x * (3 - 2 * x); }
// Quintic 6x⁵ − 15x⁴ + 10x³: same ends and midpoint as smoothStep, with zero slope and zero
// curvature at both ends.
double smootherStep(double x) { return x * x * x * (x * (6 * x - 15) + 10); }
// The phase shift of the elastic functions for the current amplitude and period.
double elasticShift() { return VwEase::ELASTIC_PERIOD / (2 * PI) * std::asin(1 / VwEase::ELASTIC_AMPLITUDE); }
}  // namespace

// A quarter turn, so the sine curves cover 0 to π/2 as t runs 0 to 1.
const double VwEase::PI2 = PI * 0.5;
const double VwEase::EL = 2 * PI / 0.45;
// The bounceOut breakpoints in units of 1/2.75: B1, B2 and B4 end the first three arcs, and B3, B5
// and B6 are the low points of the later arcs.
const double VwEase::B1 = 1 / 2.75;
const double VwEase::B2 = 2 / 2.75;
const double VwEase::B3 = 1.5 / 2.75;
const double VwEase::B4 = 2.5 / 2.75;
const double VwEase::B5 = 2.25 / 2.75;
const double VwEase::B6 = 2.625 / 2.75;

double VwEase::linear(double t) { return t; }
double VwEase::quadIn(double t) { return t * t; }
double VwEase::quadOut(double t) { return -t * (t - 2); }
// Both halves give 0.5 at t = 0.5; the same holds for the cube, quart, quint, sine, bounce, circ,
// expo and back in-out forms.
double VwEase::quadInOut(double t) { return t <= 0.5 ? t * t * 2 : 1 - (t - 1) * (t - 1) * 2; }
double VwEase::cubeIn(double t) { return t * t * t; }
double VwEase::cubeOut(double t) {
    const double u = t - 1;
    return 1 + u * u * u;
}
double VwEase::cubeInOut(double t) {
    const double u = t - 1;
    return t <= 0.5 ? t * t * t * 4 : 1 + u * u * u * 4;
}
double VwEase::quartIn(double t) { return t * t * t * t; }
double VwEase::quartOut(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double VwEase::quartInOut(double t) {
    if (t <= 0.5) return t * t * t * t * 8;
    // Maps the second half onto −1..0, so t⁴ falls from 1 to 0 and the result rises from 0.5 to 1.
    t = t * 2 - 2;
    return (1 - t * t * t * t) / 2 + 0.5;
}
double VwEase::quintIn(double t) { return t * t * t * t * t; }
double VwEase::quintOut(double t) {
    const double u = t - 1;
    return u * u * u * u * u + 1;
}
double VwEase::quintInOut(double t) {
    // t is doubled to 0..2, and the second half is shifted to −1..0 before the fifth power.
    t *= 2;
    if (t < 1) return t * t * t * t * t / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}
// Uses only the first half of the curve, doubled: t = 1 reads smoothStep(0.5) = 0.5 and returns 1.
double VwEase::smoothStepIn(double t) { return 2 * smoothStep(t / 2); }
// Uses the second half of the curve, doubled and lowered by 1: t = 0 gives 2·0.5 − 1 = 0, and t =
// 1 gives 1.
double VwEase::smoothStepOut(double t) { return 2 * smoothStep(t / 2 + 0.5) - 1; }
double VwEase::smoothStepInOut(double t) { return smoothStep(t); }
double VwEase::smootherStepIn(double t) { return 2 * smootherStep(t / 2); }
double VwEase::smootherStepOut(double t) { return 2 * smootherStep(t / 2 + 0.5) - 1; }
double VwEase::smootherStepInOut(double t) { return smootherStep(t); }
// 1 − cos(π/2·t) rises from 0 to 1 with zero slope at the start.
double VwEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double VwEase::sineOut(double t) { return std::sin(PI2 * t); }
double VwEase::sineInOut(double t) { return -std::cos(PI * t) / 2 + 0.5; }
// Mirrors bounceOut in both time and value.
double VwEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double VwEase::bounceOut(double t) {
    // Four parabolas share the factor 7.5625, which is 2.75², and each one meets 1 at its edges;
    // the first rises from 0 at t = 0 to 1 at B1.
    if (t < B1) return 7.5625 * t * t;
    if (t < B2) return 7.5625 * (t - B3) * (t - B3) + 0.75;
    if (t < B4) return 7.5625 * (t - B5) * (t - B5) + 0.9375;
    // The later arcs dip to 0.75, 0.9375 and 0.984375 at B3, B5 and B6, and the last one ends at
    // exactly 1 at t = 1.
    return 7.5625 * (t - B6) * (t - B6) + 0.984375;
}
double VwEase::bounceInOut(double t) {
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
}
// A quarter circle, defined for t within 0..1, where the argument of the root stays non-negative.
double VwEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double VwEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double VwEase::circInOut(double t) {
    return t <= 0.5 ? (std::sqrt(1 - t * t * 4) - 1) / -2 : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}
// Starts at 2⁻¹⁰, about 0.00098, rather than 0, and reaches 1 at t = 1; expoOut mirrors this and
// ends 0.00098 short of 1.
double VwEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double VwEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double VwEase::expoInOut(double t) {
    return t < 0.5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}
// Dips below 0 while 2.70158·t < 1.70158, up to t ≈ 0.63, then reaches exactly 1 at t = 1, since
// 2.70158 − 1.70158 = 1.
double VwEase::backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
double VwEase::backOut(double t) {
    const double u = t - 1;
    return 1 - u * u * (-2.70158 * u - 1.70158);
}
double VwEase::backInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * (2.70158 * t - 1.70158) / 2;
    t -= 2;
    return (1 - t * t * (-2.70158 * t - 1.70158)) / 2 + 0.5;
}
double VwEase::elasticIn(double t) {
    const double u = t - 1;
    // With the defaults the shift is 0.4/(2π)·π/2 = 0.1, so at t = 1 the sine is sin(−π/2) = −1
    // and the result is 1.
    return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * u) * std::sin((u - elasticShift()) * (2 * PI) / ELASTIC_PERIOD));
}
double VwEase::elasticOut(double t) {
    // At t = 0 the same shift gives sin(−π/2) = −1, so the result is 1 − 1 = 0; later the 2^(−10t)
    // factor damps the swing around 1.
    return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) * std::sin((t - elasticShift()) * (2 * PI) / ELASTIC_PERIOD) + 1;
}
double VwEase::elasticInOut(double t) {
    const double u = t - 0.5;
    // Uses a fixed quarter-period shift and no amplitude; with period 0.4 it gives 0 at t = 0, 0.5
    // at t = 0.5 and 1 at t = 1.
    const double w = (u - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD;
    if (t < 0.5) return -0.5 * (std::pow(2, 10 * u) * std::sin(w));
    return std::pow(2, -10 * u) * std::sin(w) * 0.5 + 1;
}

// Only static constants and functions are registered; there are no instance members.
RUNTIME_DEFINE_CLASS(VwEase) {
    return runtime::ClassBuilder<Self>("velder.tweens.VwEase", &runtime::Object::staticClass())
        .staticField(RT(PI2))
        .staticField(RT(EL))
        .staticField(RT(B1))
        .staticField(RT(B2))
        .staticField(RT(B3))
        .staticField(RT(B4))
        .staticField(RT(B5))
        .staticField(RT(B6))
        .staticField(RT(ELASTIC_AMPLITUDE))
        .staticField(RT(ELASTIC_PERIOD))
        .staticFunction(RT(linear))
        .staticFunction(RT(quadIn))
        .staticFunction(RT(quadOut))
        .staticFunction(RT(quadInOut))
        .staticFunction(RT(cubeIn))
        .staticFunction(RT(cubeOut))
        .staticFunction(RT(cubeInOut))
        .staticFunction(RT(quartIn))
        .staticFunction(RT(quartOut))
        .staticFunction(RT(quartInOut))
        .staticFunction(RT(quintIn))
        .staticFunction(RT(quintOut))
        .staticFunction(RT(quintInOut))
        .staticFunction(RT(smoothStepIn))
        .staticFunction(RT(smoothStepOut))
        .staticFunction(RT(smoothStepInOut))
        .staticFunction(RT(smootherStepIn))
        .staticFunction(RT(smootherStepOut))
        .staticFunction(RT(smootherStepInOut))
        .staticFunction(RT(sineIn))
        .staticFunction(RT(sineOut))
        .staticFunction(RT(sineInOut))
        .staticFunction(RT(bounceIn))
        .staticFunction(RT(bounceOut))
        .staticFunction(RT(bounceInOut))
        .staticFunction(RT(circIn))
        .staticFunction(RT(circOut))
        .staticFunction(RT(circInOut))
        .staticFunction(RT(expoIn))
        .staticFunction(RT(expoOut))
        .staticFunction(RT(expoInOut))
        .staticFunction(RT(backIn))
        .staticFunction(RT(backOut))
        .staticFunction(RT(backInOut))
        .staticFunction(RT(elasticIn))
        .staticFunction(RT(elasticOut))
        .staticFunction(RT(elasticInOut));
}

}  // namespace velder
