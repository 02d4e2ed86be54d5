#include "velder/system/frontEnds/LogFrontEnd.h"

namespace velder {

RUNTIME_DEFINE_CLASS(LogFrontEnd) {
    return runtime::ClassBuilder<LogFrontEnd>("velder.system.frontEnds.LogFrontEnd", &runtime::Object::staticClass())
        .constructor<>();
}

}  // namespace velder
