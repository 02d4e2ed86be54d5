#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// One user value of a post-process pass: a uniform location and the float sent to it on every render.
class Uniform : public runtime::Object {
public:
    RUNTIME_CLASS(Uniform)

    Uniform(int32_t id = 0, double value = 0) : id(id), value(value) {}

    int32_t id;
    double value;
};

}  // namespace velder
