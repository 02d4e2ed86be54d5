#include "velder/math/VwVelocity.h"

#include <cmath>

#include "velder/math/VwAngle.h"

namespace velder {

runtime::Ref<VwPoint> VwVelocity::velocityFromAngle(double angle, double speed) {
    const double a = VwAngle::PI / 180 * angle;
    return VwPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

RUNTIME_DEFINE_CLASS(VwVelocity) {
    return runtime::ClassBuilder<VwVelocity>("velder.math.VwVelocity", &runtime::Object::staticClass())
        .staticFunction("velocityFromAngle", &VwVelocity::velocityFromAngle)
        .staticFunction("computeVelocity", &VwVelocity::computeVelocity);
}

}  // namespace velder
