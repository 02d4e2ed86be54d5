/*
 * Registers the render method enumeration under its runtime class name.
 */
#include "velder/system/VwRenderMethod.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwRenderMethod) { return VwRenderMethod::describe("velder.system.VwRenderMethod"); }

}  // namespace velder
