#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The debugger service: it keeps its settings and opens no window.
class DebuggerFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(DebuggerFrontEnd)
    int32_t precision = 3;
    bool drawDebug = false;
    bool visible = false;
};

}  // namespace velder
