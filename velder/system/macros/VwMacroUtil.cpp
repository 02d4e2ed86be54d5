/*
 * Registers the empty class under its dotted name, with only a default constructor and no members.
 */
#include "velder/system/macros/VwMacroUtil.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwMacroUtil) {
    return runtime::ClassBuilder<Self>("velder.system.macros.VwMacroUtil", &runtime::Object::staticClass())
        .constructor<>();
}

}  // namespace velder
