/*
 * Exposes the array helpers to calls by name. Each dynamic wrapper takes a runtime Array handle
 * and runs the matching header template on its items vector. The wrappers that change an array
 * return the same handle, so calls can chain. A null handle is handled without touching anything:
 * it is returned as is, gives null from last, compares equal only to another null, and contains
 * nothing. Several per-element-type names are bound to one wrapper, because Dynamic items serve
 * every element type.
 */
#include "velder/util/VwArrayUtil.h"

namespace velder {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

// The list after clearArray gives its second argument, recursive, the default false, so a call by
// name with only the array empties just that array.
RUNTIME_DEFINE_CLASS(VwArrayUtil) {
    // One entry per element type the engine instantiates; dynamic arrays serve them all.
    return runtime::ClassBuilder<Self>("velder.util.VwArrayUtil", &runtime::Object::staticClass())
        .staticFunction("setLength_velder_group_VwTypedGroup_T", &Self::setLengthDynamic)
        .staticFunction("setLength_Int", &Self::setLengthDynamic)
        .staticFunction("fastSplice_velder_tweens_VwTween", &Self::fastSpliceDynamic)
        .staticFunction("fastSplice_velder_util_VwTimer", &Self::fastSpliceDynamic)
        .staticFunction("swapAndPop_fastSplice_T", &Self::swapAndPopDynamic)
        .staticFunction("clearArray", &Self::clearArrayDynamic, {Dynamic(), false})
        .staticFunction("last", &Self::lastDynamic)
        .staticFunction("equals", &Self::equalsDynamic)
        .staticFunction("contains", &Self::containsDynamic)
        .staticFunction("flatten2DArray_Int", &Self::flatten2DArrayDynamic);
}

// Only shortens: an array of 5 with newLength 2 loses its last 3 items, while 7 or -1 leaves it as
// it is.
Ref<Array> VwArrayUtil::setLengthDynamic(const Ref<Array>& array, int32_t newLength) {
    if (array) setLength(array->items, newLength);
    return array;
}

Ref<Array> VwArrayUtil::fastSpliceDynamic(const Ref<Array>& array, const Dynamic& element) {
    if (array) fastSplice(array->items, element);
    return array;
}

// With [a, b, c, d] and index 1 the result is [a, d, c]; the last item fills the gap.
Ref<Array> VwArrayUtil::swapAndPopDynamic(const Ref<Array>& array, int32_t index) {
    if (array) swapAndPop(array->items, index);
    return array;
}

Ref<Array> VwArrayUtil::clearArrayDynamic(const Ref<Array>& array, bool recursive) {
    if (array) clearArray(&array->items, recursive);
    return array;
}

// A null handle and an empty array both give a null Dynamic.
Dynamic VwArrayUtil::lastDynamic(const Ref<Array>& array) { return last(array ? &array->items : nullptr); }

bool VwArrayUtil::equalsDynamic(const Ref<Array>& array1, const Ref<Array>& array2) {
    // Two null handles are equal and one null handle is unequal to any array; otherwise the items
    // vectors are compared with their own ==, element by element.
    return equals(array1 ? &array1->items : nullptr, array2 ? &array2->items : nullptr);
}

bool VwArrayUtil::containsDynamic(const Ref<Array>& array, const Dynamic& element) {
    // The null check short-circuits, so a null handle answers false without a search.
    return array && contains(array->items, element);
}

// Flattens one level only: rows [[1, 2], 3, [4, [5]]] give [1, 2, 4, [5]], because items that are
// not arrays are skipped and arrays inside a row are copied as they stand.
Ref<Array> VwArrayUtil::flatten2DArrayDynamic(const Ref<Array>& rows) {
    auto flat = runtime::make<Array>();
    // A null input still yields a new empty array, never null.
    if (!rows) return flat;
    for (const Dynamic& row : rows->items)
        if (auto values = row.asArray())
            flat->items.insert(flat->items.end(), values->items.begin(), values->items.end());
    return flat;
}

}  // namespace velder
