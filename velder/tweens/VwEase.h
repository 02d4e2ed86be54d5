#pragma once
#include "runtime/ClassInfo.h"
#include "runtime/Function.h"

namespace velder {

// An easing function as a value: progress in, eased progress out.
using VwEaseFunction = runtime::Function<double(double)>;

// Static easing functions, each mapping a run's linear progress (0 to 1) to an eased one.
class VwEase : public runtime::Object {
public:
    RUNTIME_STATIC_CLASS(VwEase)

    static const double PI2;
    static const double EL;
    static const double B1;
    static const double B2;
    static const double B3;
    static const double B4;
    static const double B5;
    static const double B6;
    // Read by the elastic functions at every call, so changing them changes later results.
    static inline double ELASTIC_AMPLITUDE = 1;
    static inline double ELASTIC_PERIOD = 0.4;

    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double smoothStepIn(double t);
    static double smoothStepOut(double t);
    static double smoothStepInOut(double t);
    static double smootherStepIn(double t);
    static double smootherStepOut(double t);
    static double smootherStepInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

}  // namespace velder
