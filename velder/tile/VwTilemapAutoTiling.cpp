/*
 * Registers the three-value tiling enum under its runtime name.
 */
#include "velder/tile/VwTilemapAutoTiling.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTilemapAutoTiling) { return VwTilemapAutoTiling::describe("velder.tile.VwTilemapAutoTiling"); }

}  // namespace velder
