#include "velder/util/VwColorTransformUtil.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwColorTransformUtil) {
    using U = VwColorTransformUtil;
    return runtime::ClassBuilder<U>("velder.util.VwColorTransformUtil", &runtime::Object::staticClass())
        .staticFunction("setMultipliers", &U::setMultipliers)
        .staticFunction("setOffsets", &U::setOffsets)
        .staticFunction("hasRGBMultipliers", &U::hasRGBMultipliers)
        .staticFunction("hasRGBAMultipliers", &U::hasRGBAMultipliers)
        .staticFunction("hasRGBOffsets", &U::hasRGBOffsets)
        .staticFunction("hasRGBAOffsets", &U::hasRGBAOffsets);
}

}  // namespace velder
