#include "velder/system/frontEnds/BitmapLogFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(BitmapLogFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.BitmapLogFrontEnd", &runtime::Object::staticClass())
        .constructor<>();
}

}  // namespace velder
