#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The log service: it accepts every call and writes nothing.
class LogFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(LogFrontEnd)
};

}  // namespace velder
