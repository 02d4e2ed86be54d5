/*
 * Backs the by-name side of VwDestroyUtil. The dynamic-array versions of destroyArray and putArray
 * share one loop, and two wrappers release a single object through the destroyable or pooled
 * by-name entry points. Each returns null, so a by-name caller can clear a field in one
 * assignment.
 */
#include "velder/util/VwDestroyUtil.h"

namespace velder {

namespace {

// The index advances before the release and the size is read again on each pass, so entries that a
// release appends are visited too. An entry that is not an object gives a null Ref and is passed
// over.
template <class F>
runtime::Ref<runtime::Array> releaseDynamicArray(const runtime::Ref<runtime::Array>& array, F release) {
    if (!array) return nullptr;
    auto& items = array->items;
    for (size_t i = 0; i < items.size();) {
        runtime::Ref<runtime::Object> item = items[i++].asObject();
        if (item) release(*item);
    }
    // The array is emptied only after every release, so each release still sees the full array.
    items.clear();
    return nullptr;
}

// Takes any object, so the by-name "destroy" accepts an object of any class.
runtime::Ref<runtime::Object> destroyByName(runtime::Ref<runtime::Object> object) {
    if (object) IVwDestroyable::destroyByName(*object);
    return nullptr;
}

runtime::Ref<runtime::Object> putByName(runtime::Ref<runtime::Object> object) {
    if (object) IVwPooled::putByName(*object);
    return nullptr;
}

}  // namespace

runtime::Ref<runtime::Array> VwDestroyUtil::destroyDynamicArray(const runtime::Ref<runtime::Array>& array) {
    return releaseDynamicArray(array, &IVwDestroyable::destroyByName);
}

runtime::Ref<runtime::Array> VwDestroyUtil::putDynamicArray(const runtime::Ref<runtime::Array>& array) {
    return releaseDynamicArray(array, &IVwPooled::putByName);
}

// "destroy" and "put" map to the generic wrappers above rather than to the templates, and
// removeChild is registered for DisplayObject children.
RUNTIME_DEFINE_CLASS(VwDestroyUtil) {
    return runtime::ClassBuilder<Self>("velder.util.VwDestroyUtil", &runtime::Object::staticClass())
        .staticFunction("destroy", &destroyByName)
        .staticFunction("destroyArray", &Self::destroyDynamicArray)
        .staticFunction("put", &putByName)
        .staticFunction("putArray", &Self::putDynamicArray)
        .staticFunction(RT(dispose))
        .staticFunction(RT(disposeIfNotEqual))
        .staticFunction("removeChild", &Self::removeChild<platform::DisplayObject>);
}

}  // namespace velder
