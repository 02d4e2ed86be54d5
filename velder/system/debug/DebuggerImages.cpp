/*
 * Emits the definition side of every image in the shared list.
 */
#include "velder/system/debug/DebuggerImages.h"

namespace velder {

VW_DEBUGGER_IMAGES(VW_DEFINE_EMBEDDED_BITMAP)

}  // namespace velder
