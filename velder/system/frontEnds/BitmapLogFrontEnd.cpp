/*
 * Registers the bitmap log service so its four empty methods can be called by name.
 */
#include "velder/system/frontEnds/BitmapLogFrontEnd.h"

#include "platform/display/BitmapData.h"

namespace velder {

RUNTIME_DEFINE_CLASS(BitmapLogFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.BitmapLogFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .method(RT(add))
        .method(RT(clear))
        .method(RT(clearAt))
        .method(RT(viewCache));
}

}  // namespace velder
