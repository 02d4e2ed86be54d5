/*
 * Defines the header's three embedded assets, one of bytes and two bitmaps, under the same names.
 */
#include "velder/system/EngineAssets.h"

namespace velder {

VW_DEFINE_EMBEDDED_BYTES(VirtualInputData, "velder.system.VirtualInputData")
VW_DEFINE_EMBEDDED_BITMAP(GraphicVirtualInput, "velder.system.GraphicVirtualInput")
VW_DEFINE_EMBEDDED_BITMAP(GraphicLogo, "velder.system.GraphicLogo")

}  // namespace velder
