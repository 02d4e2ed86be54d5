/*
 * Registers the empty debugger sprite under its dotted name, with a no-argument constructor.
 */
#include "velder/system/debug/VwDebugger.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwDebugger) {
    return runtime::ClassBuilder<Self>("velder.system.debug.VwDebugger", &platform::Sprite::staticClass())
        .constructor<>();
}

}  // namespace velder
