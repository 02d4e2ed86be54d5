/*
 * Registers VwColorTransformUtil with the runtime under its dotted name, with Object as parent, so
 * all six of its static helpers can be called by name.
 */
#include "velder/util/VwColorTransformUtil.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwColorTransformUtil) {
    return runtime::ClassBuilder<Self>("velder.util.VwColorTransformUtil", &runtime::Object::staticClass())
        .staticFunction(RT(setMultipliers))
        .staticFunction(RT(setOffsets))
        .staticFunction(RT(hasRGBMultipliers))
        .staticFunction(RT(hasRGBAMultipliers))
        .staticFunction(RT(hasRGBOffsets))
        .staticFunction(RT(hasRGBAOffsets));
}

}  // namespace velder
