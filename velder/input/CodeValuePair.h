#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// One recorded input: its code and its state.
class CodeValuePair : public runtime::Object {
public:
    RUNTIME_CLASS(CodeValuePair)

    explicit CodeValuePair(int32_t code = 0, int32_t value = 0) : code(code), value(value) {}

    int32_t code;
    int32_t value;
};

}  // namespace velder
