#pragma once
#include <functional>

namespace runtime {

// The standard library's uniform random numbers in [0, 1). A program or a test can put its own
// source in place (an empty function restores the system's).
class Random {
public:
    static double next();
    static void setSource(std::function<double()> source);
};

}  // namespace runtime
