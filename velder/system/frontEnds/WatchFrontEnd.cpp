#include "velder/system/frontEnds/WatchFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(WatchFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.WatchFrontEnd", &runtime::Object::staticClass())
        .constructor<>();
}

}  // namespace velder
