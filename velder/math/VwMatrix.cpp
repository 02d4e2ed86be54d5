#include "velder/math/VwMatrix.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwMatrix) {
    return runtime::ClassBuilder<VwMatrix>("velder.math.VwMatrix", &platform::Matrix::staticClass())
        .constructor<double, double, double, double, double, double>({1.0, 0.0, 0.0, 1.0, 0.0, 0.0})
        .method("rotateWithTrig", &VwMatrix::rotateWithTrig)
        .method("rotateBy180", &VwMatrix::rotateBy180)
        .method("rotateByPositive90", &VwMatrix::rotateByPositive90)
        .method("rotateByNegative90", &VwMatrix::rotateByNegative90)
        .method("transformX", &VwMatrix::transformX)
        .method("transformY", &VwMatrix::transformY);
}

}  // namespace velder
