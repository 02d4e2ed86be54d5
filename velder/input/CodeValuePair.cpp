/*
 * Registers CodeValuePair by name, with a constructor taking code and value and both fields
 * reachable by name.
 */
#include "velder/input/CodeValuePair.h"

namespace velder {

RUNTIME_DEFINE_CLASS(CodeValuePair) {
    return runtime::ClassBuilder<Self>("velder.system.replay.CodeValuePair", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t>()
        .field(RT(code))
        .field(RT(value));
}

}  // namespace velder
