#include "velder/math/VwMath.h"

namespace velder {

int32_t VwMath::getDecimals(double n) {
    const std::string text = runtime::formatFloat(n);
    const auto point = text.find('.');
    if (point == std::string::npos) return 0;
    const auto next = text.find('.', point + 1);
    return static_cast<int32_t>((next == std::string::npos ? text.size() : next) - point - 1);
}

// The constants are not readable by name; every function is, as a function value.
RUNTIME_DEFINE_CLASS(VwMath) {
    return runtime::ClassBuilder<VwMath>("velder.math.VwMath", &runtime::Object::staticClass())
        .staticFunction("roundDecimal", &VwMath::roundDecimal)
        .staticFunction("bound", &VwMath::bound)
        .staticFunction("lerp", &VwMath::lerp)
        .staticFunction("inBounds", &VwMath::inBounds)
        .staticFunction("isOdd", &VwMath::isOdd)
        .staticFunction("isEven", &VwMath::isEven)
        .staticFunction("numericComparison", &VwMath::numericComparison)
        .staticFunction("pointInCoordinates", &VwMath::pointInCoordinates)
        .staticFunction("pointInVwRect", &VwMath::pointInVwRect)
        .staticFunction("pointInRectangle", &VwMath::pointInRectangle)
        .staticFunction("maxAdd", &VwMath::maxAdd)
        .staticFunction("wrap", &VwMath::wrap)
        .staticFunction("remapToRange", &VwMath::remapToRange)
        .staticFunction("dotProduct", &VwMath::dotProduct)
        .staticFunction("vectorLength", &VwMath::vectorLength)
        .staticFunction("getDecimals", &VwMath::getDecimals)
        .staticFunction("equal", &VwMath::equal, {runtime::Dynamic(), runtime::Dynamic(), VwMath::EPSILON})
        .staticFunction("signOf", &VwMath::signOf)
        .staticFunction("sameSign", &VwMath::sameSign)
        .staticFunction("fastSin", &VwMath::fastSin)
        .staticFunction("fastCos", &VwMath::fastCos)
        .staticFunction("sinh", &VwMath::sinh)
        .staticFunction("maxInt", &VwMath::maxInt)
        .staticFunction("minInt", &VwMath::minInt)
        .staticFunction("absInt", &VwMath::absInt);
}

}  // namespace velder
