/*
 * Keeps a list of tile rectangles, each with a centre point, over one bitmap and looks them up by
 * index. A lookup returns a pointer into that list, or null for any index outside 0..numTiles-1.
 */
#include "platform/display/Tilesheet.h"

namespace platform {

RUNTIME_DEFINE_CLASS(Tilesheet) {
    return runtime::ClassBuilder<Self>("platform.display.Tilesheet", &runtime::Object::staticClass())
        .constructor<runtime::Ref<BitmapData>>()
        .accessors(RT_GETTER(numTiles));
}

Tilesheet::Tilesheet(runtime::Ref<BitmapData> bitmap) : bitmap_(std::move(bitmap)) {}

int32_t Tilesheet::addTileRect(const Rectangle& rect, const Point* centerPoint) {
    // A pointer from getTileRect or getTileCenter refers into this vector and stays valid only
    // until the next addTileRect.
    tiles_.push_back({rect, centerPoint ? *centerPoint : Point()});
    // The count after the push minus one: the third tile added gets index 2.
    return get_numTiles() - 1;
}

const Rectangle* Tilesheet::getTileRect(int32_t index) const {
    return index >= 0 && index < get_numTiles() ? &tiles_[index].rect : nullptr;
}

const Point* Tilesheet::getTileCenter(int32_t index) const {
    return index >= 0 && index < get_numTiles() ? &tiles_[index].center : nullptr;
}

}  // namespace platform
