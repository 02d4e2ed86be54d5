#include "velder/system/frontEnds/DebuggerFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(DebuggerFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.DebuggerFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(precision))
        .field(RT(drawDebug))
        .field(RT(visible));
}

}  // namespace velder
