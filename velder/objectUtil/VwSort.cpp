/*
 * Registers VwSort with the runtime and defines its two comparisons. byY compares the stored y of
 * two VwObjects through byValues and puts anything that is not a VwObject last.
 */
#include "velder/objectUtil/VwSort.h"

#include "velder/VwObject.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwSort) {
    return runtime::ClassBuilder<Self>("velder.util.VwSort", &runtime::Object::staticClass())
        .staticField(RT(ASCENDING))
        .staticField(RT(DESCENDING))
        .staticFunction(RT(byY))
        .staticFunction(RT(byValues));
}

int32_t VwSort::byY(int32_t order, const runtime::Ref<VwBasic>& obj1, const runtime::Ref<VwBasic>& obj2) {
    const auto* a = dynamic_cast<const VwObject*>(obj1.get());
    const auto* b = dynamic_cast<const VwObject*>(obj2.get());
    // A null or non-object first argument gives 1 - 0 = 1, placing it after the object; two
    // non-objects give 0.
    if (!a || !b) return static_cast<int32_t>(!a) - static_cast<int32_t>(!b);
    return byValues(order, a->y(), b->y());
}

int32_t VwSort::byValues(int32_t order, double value1, double value2) {
    if (value1 < value2) return order;
    // wrapSub negates order, so ASCENDING's -1 becomes 1.
    if (value1 > value2) return runtime::wrapSub(0, order);
    return 0;
}

}  // namespace velder
