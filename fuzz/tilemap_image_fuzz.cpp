// Tilemap images: a small image, a scale, the invert flag and a colour map, all taken from the
// input, are loaded into a concrete map. Every load within the size bound gives one value per
// scaled pixel: a place in the colour map (0 for a colour not in it), or 0 and 1 without a map. A
// scale that makes the map too large is refused before the map grows. The map is then drawn and
// played on (TilemapPlay.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TilemapPlay.h"
#include "platform/display/BitmapData.h"
#include "velder/VwG.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzStage::get();
    return 0;
}

namespace {

// Reads the input from the front; past its end every read is 0.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint32_t word() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return value;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velder;
    Reader in{data, size};
    const int32_t width = 1 + in.byte() % 8, height = 1 + in.byte() % 8;
    // 0 and 1 both keep the size; from 2049 up even one pixel is more tiles than a map may have.
    const uint8_t scaleByte = in.byte();
    const int32_t scale = scaleByte & 0x80 ? 2049 + (scaleByte & 0x7F) : scaleByte % 4;
    const bool invert = in.byte() & 1;
    const size_t colors = in.byte() % 6;  // 0: no colour map
    std::optional<std::vector<VwColor>> colorMap;
    if (colors > 0) {
        colorMap.emplace();
        for (size_t i = 0; i < colors; ++i) colorMap->push_back(VwColor(in.word()));
    }
    auto image = runtime::make<platform::BitmapData>(width, height, true, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) image->setPixel32(x, y, in.word());

    auto map = runtime::make<test::TestTilemap>();
    map->loadMapFromArray({3, 4}, 2, 1, fuzz::tileGraphic(), 8, 8);
    const int32_t factor = scale >= 2 ? scale : 1;
    try {
        map->loadMapFromGraphic(runtime::Dynamic(runtime::Ref<runtime::Object>(image)), invert, scale, colorMap,
                                fuzz::tileGraphic(), 8, 8);
        if (int64_t(width) * factor * int64_t(height) * factor > VwBaseTilemap::MAX_TILES) __builtin_trap();
        if (map->widthInTiles != width * factor || map->heightInTiles != height * factor) __builtin_trap();
        const VwTileData values = map->getData();
        if (static_cast<int64_t>(values->size()) != static_cast<int64_t>(map->widthInTiles) * map->heightInTiles)
            __builtin_trap();
        const int32_t most = colorMap ? static_cast<int32_t>(colors) - 1 : 1;
        for (const int32_t v : *values)
            if (v < 0 || v > most) __builtin_trap();
    } catch (const runtime::Error& e) {
        if (std::string(e.what()).rfind("A map cannot be ", 0) != 0 ||
            int64_t(width) * factor * height * factor <= VwBaseTilemap::MAX_TILES ||
            *map->getData() != std::vector<int32_t>{3, 4})
            __builtin_trap();
    }
    fuzz::play(*map, uint32_t(size) * 0x9E3779B1u);
    map->destroy();
    return 0;
}
