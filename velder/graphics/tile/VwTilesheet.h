#pragma once
#include <cstdint>

#include "platform/display/Tilesheet.h"

namespace velder {

// Holds the count of platform drawing calls the draw items made in the current drawn
// frame (the game object zeroes it before each draw). Graphics use plain platform tile sheets.
class VwTilesheet : public platform::Tilesheet {
public:
    RUNTIME_CLASS(VwTilesheet)

    using platform::Tilesheet::Tilesheet;

private:
    // The draw items count their platform calls.
    friend class VwDrawTilesItem;
    friend class VwDrawTrianglesItem;

    static inline int32_t _DRAWCALLS = 0;
};

}  // namespace velder
