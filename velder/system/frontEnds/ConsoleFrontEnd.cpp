#include "velder/system/frontEnds/ConsoleFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(ConsoleFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.ConsoleFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(autoPause))
        .field(RT(stepAfterCommand));
}

}  // namespace velder
