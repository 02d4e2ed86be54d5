/*
 * Registers MouseRecord by name, with a constructor taking x, y, button and wheel, and those four
 * fields reachable by name.
 */
#include "velder/input/MouseRecord.h"

namespace velder {

RUNTIME_DEFINE_CLASS(MouseRecord) {
    return runtime::ClassBuilder<Self>("velder.system.replay.MouseRecord", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t, int32_t, int32_t>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(button))
        .field(RT(wheel));
}

}  // namespace velder
