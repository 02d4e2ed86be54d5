/*
 * Pooled label and value pairs. weak takes a spare from the class's pool, made on first use, and
 * fills it through create; put hands the pair back, and destroy clears both fields.
 */
#include "velder/util/LabelValuePair.h"

namespace velder {

// The pool is made on first use, so that describing the class does not need it yet.
static runtime::Ref<VwPool<LabelValuePair>> poolStorage;

const runtime::Ref<VwPool<LabelValuePair>>& LabelValuePair::get_pool() {
    if (!poolStorage) poolStorage = runtime::make<VwPool<LabelValuePair>>();
    return poolStorage;
}

runtime::Ref<LabelValuePair> LabelValuePair::weak(std::optional<std::string> label, runtime::Dynamic value) {
    runtime::Ref<LabelValuePair> pair = get_pool()->get();
    pair->create(std::move(label), std::move(value));
    return pair;
}

LabelValuePair* LabelValuePair::create(std::optional<std::string> label, runtime::Dynamic value) {
    this->label = std::move(label);
    this->value = std::move(value);
    return this;
}

void LabelValuePair::put() { get_pool()->put(runtime::Ref<LabelValuePair>(this)); }

// Drops the label and the value so that the pair no longer references them.
void LabelValuePair::destroy() {
    label.reset();
    value = nullptr;
}

RUNTIME_DEFINE_CLASS(LabelValuePair) {
    return runtime::ClassBuilder<Self>("velder.util.LabelValuePair", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(label))
        .field(RT(value))
        .method(RT(create))
        .method(RT(put))
        .method(RT(destroy))
        .staticField("_pool", &poolStorage)
        .staticFunction(RT(weak));
}

// Registers the pool's class with the runtime when this file's statics are initialised.
static const runtime::ClassRegistrar poolRegistrar(&VwPool<LabelValuePair>::staticClass);

}  // namespace velder
