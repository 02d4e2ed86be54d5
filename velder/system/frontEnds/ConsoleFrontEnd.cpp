#include "velder/system/frontEnds/ConsoleFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(ConsoleFrontEnd) {
    return runtime::ClassBuilder<ConsoleFrontEnd>("velder.system.frontEnds.ConsoleFrontEnd",
                                                  &runtime::Object::staticClass())
        .constructor<>()
        .field("autoPause", &ConsoleFrontEnd::autoPause)
        .field("stepAfterCommand", &ConsoleFrontEnd::stepAfterCommand);
}

}  // namespace velder
