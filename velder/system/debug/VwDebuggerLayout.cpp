/*
 * Registers the layout enum through its base's describe under its dotted name.
 */
#include "velder/system/debug/VwDebuggerLayout.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwDebuggerLayout) { return VwDebuggerLayout::describe("velder.system.debug.VwDebuggerLayout"); }

}  // namespace velder
