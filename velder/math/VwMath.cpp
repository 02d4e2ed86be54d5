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
    return runtime::ClassBuilder<Self>("velder.math.VwMath", &runtime::Object::staticClass())
        .staticFunction(RT(roundDecimal))
        .staticFunction(RT(bound))
        .staticFunction(RT(lerp))
        .staticFunction(RT(inBounds))
        .staticFunction(RT(isOdd))
        .staticFunction(RT(isEven))
        .staticFunction(RT(numericComparison))
        .staticFunction(RT(pointInCoordinates))
        .staticFunction(RT(pointInVwRect))
        .staticFunction(RT(pointInRectangle))
        .staticFunction(RT(maxAdd))
        .staticFunction(RT(wrap))
        .staticFunction(RT(remapToRange))
        .staticFunction(RT(dotProduct))
        .staticFunction(RT(vectorLength))
        .staticFunction(RT(getDecimals))
        .staticFunction(RT(equal), {runtime::Dynamic(), runtime::Dynamic(), VwMath::EPSILON})
        .staticFunction(RT(signOf))
        .staticFunction(RT(sameSign))
        .staticFunction(RT(fastSin))
        .staticFunction(RT(fastCos))
        .staticFunction(RT(sinh))
        .staticFunction(RT(maxInt))
        .staticFunction(RT(minInt))
        .staticFunction(RT(absInt));
}

}  // namespace velder
