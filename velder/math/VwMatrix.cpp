/*
 * Registers VwMatrix with the runtime as a subclass of the platform matrix, exposing its six-value
 * constructor with a default list and its rotation and point-transform methods.
 */
#include "velder/math/VwMatrix.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwMatrix) {
    return runtime::ClassBuilder<Self>("velder.math.VwMatrix", &platform::Matrix::staticClass())
        .constructor<double, double, double, double, double, double>({1.0, 0.0, 0.0, 1.0})
        .method(RT(rotateWithTrig))
        .method(RT(rotateBy180))
        .method(RT(rotateByPositive90))
        .method(RT(rotateByNegative90))
        .method(RT(transformX))
        .method(RT(transformY));
}

}  // namespace velder
