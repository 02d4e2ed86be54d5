#include "velder/util/VwDestroyUtil.h"

namespace velder {

namespace {

template <class I, class F>
runtime::Ref<runtime::Array> releaseDynamicArray(const runtime::Ref<runtime::Array>& array, F release) {
    if (!array) return nullptr;
    auto& items = array->items;
    for (size_t i = 0; i < items.size();) {
        runtime::Ref<runtime::Object> item = items[i++].asObject();
        if (auto* target = dynamic_cast<I*>(item.get())) release(*target);
    }
    items.clear();
    return nullptr;
}

runtime::Ref<runtime::Object> destroyByName(runtime::Ref<runtime::Object> object) {
    if (auto* destroyable = dynamic_cast<IVwDestroyable*>(object.get())) destroyable->destroy();
    return nullptr;
}

runtime::Ref<runtime::Object> putByName(runtime::Ref<runtime::Object> object) {
    if (auto* pooled = dynamic_cast<IVwPooled*>(object.get())) pooled->put();
    return nullptr;
}

}  // namespace

runtime::Ref<runtime::Array> VwDestroyUtil::destroyDynamicArray(const runtime::Ref<runtime::Array>& array) {
    return releaseDynamicArray<IVwDestroyable>(array, [](IVwDestroyable& item) { item.destroy(); });
}

runtime::Ref<runtime::Array> VwDestroyUtil::putDynamicArray(const runtime::Ref<runtime::Array>& array) {
    return releaseDynamicArray<IVwPooled>(array, [](IVwPooled& item) { item.put(); });
}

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
