#pragma once
// TEMPORARY STUB
#include "velder/system/frontEnds/BitmapFrontEnd.h"
namespace velder {
struct VwG {
    static inline runtime::Ref<BitmapFrontEnd> bitmap = runtime::make<BitmapFrontEnd>();
    static inline bool renderTile = true;
    static inline bool renderBlit = false;
};
}
