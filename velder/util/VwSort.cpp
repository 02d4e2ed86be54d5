/*
 * Registers a three-way numeric comparator; a smaller first value gives the caller's `order`, a
 * larger one its negation.
 */
#include "velder/util/VwSort.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwSort) {
    return runtime::ClassBuilder<Self>("velder.util.VwSort", &runtime::Object::staticClass())
        .staticField(RT(ASCENDING))
        .staticField(RT(DESCENDING))
        .staticFunction(RT(byValues));
}

int32_t VwSort::byValues(int32_t order, double value1, double value2) {
    if (value1 < value2) return order;
    // Negated through wrapSub; a NaN on either side matches neither test and gives 0.
    if (value1 > value2) return runtime::wrapSub(0, order);
    return 0;
}

}  // namespace velder
