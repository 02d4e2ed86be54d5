/*
 * Registers the pair with the runtime, with a constructor taking two 32-bit integers and both
 * fields, code and value, exposed by name.
 */
#include "velder/system/replay/CodeValuePair.h"

namespace velder {

RUNTIME_DEFINE_CLASS(CodeValuePair) {
    return runtime::ClassBuilder<CodeValuePair>("velder.system.replay.CodeValuePair", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t>()
        .field("code", &CodeValuePair::code)
        .field("value", &CodeValuePair::value);
}

}  // namespace velder
