// Tilemap images: a small image, a scale, the invert flag and a colour map, all taken from the
// input, are loaded into a map. Every load reaches the graphics (which the base tilemap leaves
// to concrete maps) with one value per scaled pixel: a place in the colour map (0 for a colour
// not in it), or 0 and 1 without a map.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "velder/VwG.h"
#include "velder/tile/VwBaseTilemap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velder::VwG::initServices();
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
    const int32_t scale = in.byte() % 4;  // 0 and 1 both keep the size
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

    auto map = runtime::make<VwBaseTilemap>();
    try {
        map->loadMapFromGraphic(runtime::Dynamic(runtime::Ref<runtime::Object>(image)), invert, scale, colorMap);
        __builtin_trap();  // the base alone cannot finish a load
    } catch (const runtime::Error& e) {
        if (std::string(e.what()) != "cacheGraphics must be implemented") __builtin_trap();
    }
    const int32_t factor = scale >= 2 ? scale : 1;
    if (map->widthInTiles != width * factor || map->heightInTiles != height * factor) __builtin_trap();
    const VwTileData values = map->getData();
    if (static_cast<int64_t>(values->size()) != static_cast<int64_t>(map->widthInTiles) * map->heightInTiles)
        __builtin_trap();
    const int32_t most = colorMap ? static_cast<int32_t>(colors) - 1 : 1;
    for (const int32_t v : *values)
        if (v < 0 || v > most) __builtin_trap();
    map->destroy();
    return 0;
}
