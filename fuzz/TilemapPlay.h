#pragma once
// What a game does with a tilemap once it is loaded, for the tilemap targets: the map is drawn
// where the camera looks, a tile is read and written, an object falls onto it and is separated
// from it, and a path is sought across it. Every map is drawn on the fuzz stage, made in
// LLVMFuzzerInitialize.
#include <cmath>

#include "FuzzStage.h"
#include "platform/display/BitmapData.h"
#include "tests/velder/tile/TestTilemap.h"
#include "velder/VwObject.h"

namespace fuzz {

// The tile graphic: 40 × 32 pixels, 20 tiles of 8 × 8, each of its own colour.
inline runtime::Dynamic tileGraphic() {
    static const runtime::Ref<platform::BitmapData> tiles = [] {
        auto bitmap = runtime::make<platform::BitmapData>(40, 32, true, 0);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 40; ++x)
                bitmap->setPixel32(x, y, 0xFF000000 | uint32_t(x / 8 + 5 * (y / 8)) * 0x0C0A08);
        return bitmap;
    }();
    return runtime::Dynamic(runtime::Ref<runtime::Object>(tiles));
}

// `seed` places the camera, the object and the path's ends.
inline void play(velder::test::TestTilemap& map, uint32_t seed) {
    using namespace velder;
    FuzzStage& stage = FuzzStage::get();
    map.set_camera(stage.camera());
    const double width = map.get_width(), height = map.get_height();
    auto at = [&](uint32_t bits, double extent) { return extent > 0 ? std::fmod(double(bits), extent) : 0.0; };
    stage.camera()->scroll->set(at(seed, width) - 50, at(seed >> 8, height) - 50);
    stage.frame([&] { map.draw(); });
    stage.camera()->scroll->set(0, 0);

    const int32_t column = int32_t(at(seed >> 4, map.widthInTiles)), row = int32_t(at(seed >> 12, map.heightInTiles));
    map.setTile(column, row, map.getTile(column, row) + 1);

    auto faller = runtime::make<VwObject>(at(seed >> 16, width), at(seed >> 20, height) - 20, 6, 6);
    faller->velocity->set(0, 300);
    for (int step = 0; step < 4; ++step) {
        faller->update(1.0 / 60);
        map.overlaps(faller);
        VwObject::separate(faller, runtime::Ref<VwObject>(&map));
    }
    faller->destroy();

    auto start = VwPoint::get(at(seed >> 3, width), at(seed >> 7, height));
    auto end = VwPoint::get(at(seed >> 11, width), at(seed >> 15, height));
    if (auto path = map.findPath(start, end, true, seed & 1, int32_t(seed >> 30)))
        for (const auto& point : *path) point->put();
    start->put();
    end->put();
    stage.frame([&] { map.draw(); });
}

}  // namespace fuzz
