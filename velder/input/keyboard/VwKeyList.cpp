/*
 * Registers each key of VW_KEY_LIST_KEYS twice on the runtime class, as a read-only property and
 * as a get_ method, both bound to the same getter.
 */
#include "velder/input/keyboard/VwKeyList.h"

#include "velder/input/VwKeyManager.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwKeyList) {
    runtime::ClassBuilder<VwKeyList> builder("velder.input.keyboard.VwKeyList", &VwBaseKeyList::staticClass());
    builder.constructor<int32_t, VwKeyManager*>();
#define VW_KEY_PROPERTY(name, code) builder.accessors(#name, &VwKeyList::get_##name);
    VW_KEY_LIST_KEYS(VW_KEY_PROPERTY)
#undef VW_KEY_PROPERTY
#define VW_KEY_METHOD(name, code) builder.method("get_" #name, &VwKeyList::get_##name);
    VW_KEY_LIST_KEYS(VW_KEY_METHOD)
#undef VW_KEY_METHOD
    return builder;
}

}  // namespace velder
