#pragma once
#include "velder/util/VwEmbeddedAsset.h"

// The engine's embedded images and data: the virtual pad's image and atlas text, and the logo.
namespace velder {

VW_EMBEDDED_BYTES(VirtualInputData, "velder.system.VirtualInputData")
VW_EMBEDDED_BITMAP(GraphicVirtualInput, "velder.system.GraphicVirtualInput")
VW_EMBEDDED_BITMAP(GraphicLogo, "velder.system.GraphicLogo")

}  // namespace velder
