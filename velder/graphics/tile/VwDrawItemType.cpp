/*
 * Registers the enum's class under its reflective name for runtime lookup.
 */
#include "velder/graphics/tile/VwDrawItemType.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwDrawItemType) { return VwDrawItemType::describe("velder.graphics.tile.VwDrawItemType"); }

}  // namespace velder
