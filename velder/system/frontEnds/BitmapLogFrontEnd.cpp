#include "velder/system/frontEnds/BitmapLogFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(BitmapLogFrontEnd) {
    return runtime::ClassBuilder<BitmapLogFrontEnd>("velder.system.frontEnds.BitmapLogFrontEnd",
                                                    &runtime::Object::staticClass())
        .constructor<>();
}

}  // namespace velder
