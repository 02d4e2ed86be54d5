/*
 * Registers the watch service with the runtime class system. It exposes a default constructor and
 * all eight methods, each of which ignores its arguments and does nothing.
 */
#include "velder/system/frontEnds/WatchFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(WatchFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.WatchFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .method(RT(add))
        .method(RT(remove))
        .method(RT(addQuick))
        .method(RT(removeQuick))
        .method(RT(addExpression))
        .method(RT(removeExpression))
        .method(RT(addMouse))
        .method(RT(removeMouse));
}

}  // namespace velder
