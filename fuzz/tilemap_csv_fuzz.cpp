// Tilemap CSV: the text is loaded, auto-tiled, into a map that already holds a 2 × 1 map. A load
// either reaches the graphics (which the base tilemap leaves to concrete maps) with a grid of
// width × height values, none negative, or is refused and leaves the old map as it was.
#include "FuzzInput.h"
#include "velder/VwG.h"
#include "velder/tile/VwBaseTilemap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velder::VwG::initServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velder;
    const std::string text = fuzz::text(data, size);
    auto map = runtime::make<VwBaseTilemap>();
    try {
        map->loadMapFromArray({3, 4}, 2, 1, runtime::Dynamic());
    } catch (const runtime::Error&) {
    }
    try {
        map->loadMapFromCSV(text, runtime::Dynamic(), 0, 0, VwTilemapAutoTiling::ALT());
    } catch (const runtime::Error& e) {
        const std::string message = e.what();
        if (message == "cacheGraphics must be implemented") {
            const VwTileData values = map->getData();
            if (static_cast<int64_t>(values->size()) != static_cast<int64_t>(map->widthInTiles) * map->heightInTiles)
                __builtin_trap();
            for (const int32_t v : *values)
                if (v < 0 || v > 16) __builtin_trap();  // auto-tiled values
        } else if ((message.rfind("String in row ", 0) != 0 && message.rfind("The asset ", 0) != 0) ||
                   *map->getData() != std::vector<int32_t>{3, 4} || map->widthInTiles != 2 || map->totalTiles != 2) {
            __builtin_trap();
        }
    }
    map->destroy();
    return 0;
}
