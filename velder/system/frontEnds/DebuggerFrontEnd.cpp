#include "velder/system/frontEnds/DebuggerFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(DebuggerFrontEnd) {
    return runtime::ClassBuilder<DebuggerFrontEnd>("velder.system.frontEnds.DebuggerFrontEnd",
                                                   &runtime::Object::staticClass())
        .constructor<>()
        .field("precision", &DebuggerFrontEnd::precision)
        .field("drawDebug", &DebuggerFrontEnd::drawDebug)
        .field("visible", &DebuggerFrontEnd::visible);
}

}  // namespace velder
