/*
 * Registers the console service with the runtime class system so scripts can construct it, read
 * and write both flags, and call its three registration methods.
 */
#include "velder/system/frontEnds/ConsoleFrontEnd.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

RUNTIME_DEFINE_CLASS(ConsoleFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.ConsoleFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(autoPause))
        .field(RT(stepAfterCommand))
        .method(RT(registerFunction))
        .method(RT(registerObject))
        .method(RT(registerClass));
}

}  // namespace velder
