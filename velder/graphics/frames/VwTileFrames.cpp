#include "velder/graphics/frames/VwTileFrames.h"

#include <cmath>

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::make;
using runtime::Ref;

namespace {

constexpr double EPSILON = 0.0000001;
bool near(double a, double b) { return std::abs(a - b) <= EPSILON; }
bool samePoint(const VwPoint& a, const VwPoint& b) { return near(a.x(), b.x()) && near(a.y(), b.y()); }
bool sameRect(const VwRect& a, const VwRect& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}
double floorInt(double v) { return runtime::toInt(std::floor(v)); }

}  // namespace

VwTileFrames::VwTileFrames(const Ref<VwGraphic>& parent, const Ref<VwPoint>& border)
    : VwFramesCollection(parent, VwFrameCollectionType::TILES(), border) {}

bool VwTileFrames::equals(const Ref<VwPoint>& size, const Ref<VwRect>& otherRegion, const Ref<VwFrame>& otherAtlasFrame,
                          const Ref<VwPoint>& spacing, const Ref<VwPoint>& otherBorder) const {
    if (!region && !atlasFrame) return false;
    // Missing arguments stand for the whole graphic and no spacing or border.
    VwRect wanted(0, 0, parent ? parent->width : 0, parent ? parent->height : 0);
    if (otherAtlasFrame)
        wanted.copyFrom(otherAtlasFrame->frame());
    else if (otherRegion)
        wanted.copyFrom(otherRegion);
    const VwPoint zero(0, 0);
    return atlasFrame == otherAtlasFrame && region && sameRect(*region, wanted) && samePoint(*tileSize, *size) &&
           samePoint(*tileSpacing, spacing ? *spacing : zero) && samePoint(*border, otherBorder ? *otherBorder : zero);
}

Ref<VwTileFrames> VwTileFrames::findFrame(const Ref<VwGraphic>& graphic, const Ref<VwPoint>& size,
                                          const Ref<VwRect>& region, const Ref<VwFrame>& atlasFrame,
                                          const Ref<VwPoint>& spacing, const Ref<VwPoint>& border) {
    for (const auto& collection : graphic->getFramesCollections(VwFrameCollectionType::TILES())) {
        auto grid = runtime::cast<VwTileFrames>(collection);
        if (grid && grid->equals(size, region, atlasFrame, spacing, border)) return grid;
    }
    return nullptr;
}

template <class Cut>
void VwTileFrames::cutGrid(double areaWidth, double areaHeight, Cut cut) {
    tileSpacing->set(floorInt(tileSpacing->x()), floorInt(tileSpacing->y()));
    tileSize->set(floorInt(tileSize->x()), floorInt(tileSize->y()));
    const double w = tileSize->x(), h = tileSize->y();
    const double spacedWidth = w + tileSpacing->x(), spacedHeight = h + tileSpacing->y();
    numRows = h == 0 ? 1 : runtime::toInt((areaHeight + tileSpacing->y()) / spacedHeight);
    numCols = w == 0 ? 1 : runtime::toInt((areaWidth + tileSpacing->x()) / spacedWidth);
    for (int32_t row = 0; row < numRows; ++row)
        for (int32_t column = 0; column < numCols; ++column) cut(column * spacedWidth, row * spacedHeight, w, h);
}

Ref<VwTileFrames> VwTileFrames::fromGraphic(const Ref<VwGraphic>& graphic, const Ref<VwPoint>& size, Ref<VwRect> region,
                                            Ref<VwPoint> spacing) {
    if (!graphic || !size) return nullptr;
    if (auto found = findFrame(graphic, size, region, nullptr, spacing)) return found;
    if (!region) {
        region = VwRect::get(0, 0, graphic->width, graphic->height);
    } else {
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    }
    if (!spacing) spacing = VwPoint::get(0, 0);
    auto grid = make<VwTileFrames>(graphic);
    grid->region = region;
    grid->tileSize = size;
    grid->tileSpacing = spacing;
    region->set(floorInt(region->x), floorInt(region->y), floorInt(region->width), floorInt(region->height));
    grid->cutGrid(region->width, region->height, [&](double x, double y, double w, double h) {
        grid->addSpriteSheetFrame(VwRect::get(region->x + x, region->y + y, w, h));
    });
    return grid;
}

Ref<VwTileFrames> VwTileFrames::fromRectangle(const runtime::Dynamic& source, const Ref<VwPoint>& size,
                                              const Ref<VwRect>& region, const Ref<VwPoint>& spacing) {
    auto graphic = VwG::bitmap->add(source, false);
    return graphic ? fromGraphic(graphic, size, region, spacing) : nullptr;
}

Ref<VwTileFrames> VwTileFrames::fromFrame(const Ref<VwFrame>& frame, const Ref<VwPoint>& size, Ref<VwPoint> spacing) {
    if (!frame || !size) return nullptr;
    if (auto found = findFrame(frame->parent, size, nullptr, frame, spacing)) return found;
    if (!spacing) spacing = VwPoint::get(0, 0);
    auto grid = make<VwTileFrames>(frame->parent);
    grid->atlasFrame = frame;
    const VwRect& source = *frame->frame();
    grid->region = VwRect::get(source.x, source.y, source.width, source.height);
    grid->tileSize = size;
    grid->tileSpacing = spacing;
    auto scratch = VwRect::get();
    grid->cutGrid(frame->sourceSize->x(), frame->sourceSize->y(), [&](double x, double y, double w, double h) {
        scratch->set(x, y, w, h);
        grid->pushFrame(frame->subFrameTo(scratch));
    });
    scratch->put();
    return grid;
}

Ref<VwFrame> VwTileFrames::getByTilePosition(int32_t column, int32_t row) const {
    return getByIndex(row * numCols + column);
}

void VwTileFrames::destroy() {
    VwFramesCollection::destroy();
    atlasFrame = nullptr;
    region = VwDestroyUtil::put(region);
    tileSize = VwDestroyUtil::put(tileSize);
    tileSpacing = VwDestroyUtil::put(tileSpacing);
}

RUNTIME_DEFINE_CLASS(VwTileFrames) {
    return runtime::ClassBuilder<Self>("velder.graphics.frames.VwTileFrames", &VwFramesCollection::staticClass())
        .constructor<Ref<VwGraphic>, Ref<VwPoint>>()
        .field(RT(atlasFrame))
        .field(RT(region))
        .field(RT(tileSize))
        .field(RT(tileSpacing))
        .field(RT(numRows))
        .field(RT(numCols))
        .method(RT(getByTilePosition))
        .method(RT(equals))
        .method(RT(destroy))
        .staticFunction(RT(fromGraphic))
        .staticFunction(RT(fromRectangle))
        .staticFunction(RT(fromFrame))
        .staticFunction(RT(findFrame));
}

}  // namespace velder
