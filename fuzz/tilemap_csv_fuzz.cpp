// Tilemap CSV: the text is loaded, auto-tiled, into a concrete map that already holds a 2 × 1 map.
// A load either gives a grid of width × height values, none negative and none above 16, or is
// refused and leaves the old map as it was. The map is then drawn and played on (TilemapPlay.h).
#include "FuzzInput.h"
#include "TilemapPlay.h"
#include "velder/VwG.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzStage::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velder;
    const std::string text = fuzz::text(data, size);
    auto map = runtime::make<test::TestTilemap>();
    map->loadMapFromArray({3, 4}, 2, 1, fuzz::tileGraphic(), 8, 8);
    try {
        map->loadMapFromCSV(text, fuzz::tileGraphic(), 8, 8, VwTilemapAutoTiling::ALT());
        const VwTileData values = map->getData();
        if (static_cast<int64_t>(values->size()) != static_cast<int64_t>(map->widthInTiles) * map->heightInTiles)
            __builtin_trap();
        for (const int32_t v : *values)
            if (v < 0 || v > 16) __builtin_trap();  // auto-tiled values
    } catch (const runtime::Error& e) {
        const std::string message = e.what();
        if ((message.rfind("String in row ", 0) != 0 && message.rfind("The asset ", 0) != 0 &&
             message.rfind("A map cannot be ", 0) != 0) ||
            *map->getData() != std::vector<int32_t>{3, 4} || map->widthInTiles != 2 || map->totalTiles != 2)
            __builtin_trap();
    }
    fuzz::play(*map, size > 0 ? uint32_t(data[0]) * 0x9E3779B1u ^ uint32_t(size) : 0);
    map->destroy();
    return 0;
}
