#include "velder/system/frontEnds/LogFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(LogFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.LogFrontEnd", &runtime::Object::staticClass())
        .constructor<>();
}

}  // namespace velder
