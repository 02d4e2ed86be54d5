/*
 * Cuts graphics and frames into grids of equal tiles, wraps existing frames as a grid, and repacks
 * several tile sets onto one new sheet. The cutting factories first ask findFrame, which tests the
 * graphic's TILES collections with equals. On a miss they fill in defaults, and cutGrid floors the
 * sizes, counts rows and columns, and passes each tile's offset to a callback that adds a
 * sprite-sheet frame or a sub-frame. The padded factories cache a spaced, bordered copy of the
 * bitmap, cut it with tiles enlarged by the border, then let addBorder inset every tile.
 * combineTileFrames paints every tile onto a near-square sheet and fills in border pixels
 * afterwards.
 */
#include "velder/graphics/frames/VwTileFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwBitmapDataUtil.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/FrameMatch.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::make;
using runtime::Ref;

namespace {

using frameMatch::samePoint;
using frameMatch::sameRect;

// Floors first and then converts through runtime::toInt; 15.7 gives 15.
double floorInt(double v) { return runtime::toInt(std::floor(v)); }

}  // namespace

VwTileFrames::VwTileFrames(const Ref<VwGraphic>& parent, const Ref<VwPoint>& border)
    : VwFramesCollection(parent, VwFrameCollectionType::TILES(), border) {}

bool VwTileFrames::equals(const Ref<VwPoint>& size, const Ref<VwRect>& otherRegion, const Ref<VwFrame>& otherAtlasFrame,
                          const Ref<VwPoint>& spacing, const Ref<VwPoint>& otherBorder) const {
    // A grid with neither region nor atlas frame, such as one from fromFrames, never matches, so a
    // lookup never returns a borrowed grid.
    if (!region && !atlasFrame) return false;
    // Missing arguments stand for the whole graphic and no spacing or border.
    VwRect wanted(0, 0, parent ? parent->width : 0, parent ? parent->height : 0);
    // The atlas frame's rectangle wins over the region, because fromFrame stores that rectangle as
    // the grid's region.
    if (otherAtlasFrame)
        wanted.copyFrom(otherAtlasFrame->frame());
    else if (otherRegion)
        wanted.copyFrom(otherRegion);
    const VwPoint zero(0, 0);
    // Atlas frames are compared by identity, not by rectangle. Tile size, spacing and border must
    // match as well, and a missing spacing or border counts as zero.
    return atlasFrame == otherAtlasFrame && region && sameRect(*region, wanted) && samePoint(*tileSize, *size) &&
           samePoint(*tileSpacing, spacing ? *spacing : zero) && samePoint(*border, otherBorder ? *otherBorder : zero);
}

Ref<VwTileFrames> VwTileFrames::findFrame(const Ref<VwGraphic>& graphic, const Ref<VwPoint>& size,
                                          const Ref<VwRect>& region, const Ref<VwFrame>& atlasFrame,
                                          const Ref<VwPoint>& spacing, const Ref<VwPoint>& border) {
    if (!graphic) return nullptr;
    for (const auto& collection : graphic->getFramesCollections(VwFrameCollectionType::TILES())) {
        auto grid = runtime::cast<VwTileFrames>(collection);
        // The first matching grid in the graphic's TILES order is returned.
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
    // Spacing follows every tile but the last, so one spacing is added to the area before
    // dividing. For example, a 100-pixel area with 32-pixel tiles and 2-pixel spacing gives (100 +
    // 2) / 34 = 3 rows. A zero tile size gives one row or column and avoids dividing by zero.
    numRows = h == 0 ? 1 : runtime::toInt((areaHeight + tileSpacing->y()) / spacedHeight);
    numCols = w == 0 ? 1 : runtime::toInt((areaWidth + tileSpacing->x()) / spacedWidth);
    for (int32_t row = 0; row < numRows; ++row)
        for (int32_t column = 0; column < numCols; ++column) cut(column * spacedWidth, row * spacedHeight, w, h);
}

Ref<VwTileFrames> VwTileFrames::fromGraphic(const Ref<VwGraphic>& graphic, const Ref<VwPoint>& size, Ref<VwRect> region,
                                            Ref<VwPoint> spacing) {
    if (!graphic || !size) return nullptr;
    // The lookup sees the arguments as given, before the defaults and flooring below.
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
    // The region is floored in place before cutting: (0.5, 0, 100.9, 64) becomes (0, 0, 100, 64).
    region->set(floorInt(region->x), floorInt(region->y), floorInt(region->width), floorInt(region->height));
    grid->cutGrid(region->width, region->height, [&](double x, double y, double w, double h) {
        // Each tile sits at the region's origin plus its offset. With region x 16 and a 34-pixel
        // stride, column 2 starts at x 84.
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
    const Ref<VwGraphic> graphic = frame->parent.lock();
    if (auto found = findFrame(graphic, size, nullptr, frame, spacing)) return found;
    if (!spacing) spacing = VwPoint::get(0, 0);
    auto grid = make<VwTileFrames>(graphic);
    grid->atlasFrame = frame;
    const VwRect& source = *frame->frame();
    // The grid keeps a copy of the frame's rectangle as its region, which equals compares against
    // the atlas frame's rectangle in later lookups.
    grid->region = VwRect::get(source.x, source.y, source.width, source.height);
    grid->tileSize = size;
    grid->tileSpacing = spacing;
    auto scratch = VwRect::get();
    // The grid covers the frame's source size, not its rectangle, and each tile is cut relative to
    // the frame through subFrameTo. One scratch rectangle serves every tile and is put back after
    // the loop.
    grid->cutGrid(frame->sourceSize->x(), frame->sourceSize->y(), [&](double x, double y, double w, double h) {
        scratch->set(x, y, w, h);
        grid->pushFrame(frame->subFrameTo(scratch));
    });
    scratch->put();
    return grid;
}

Ref<VwTileFrames> VwTileFrames::fromFrames(const std::vector<Ref<VwFrame>>& list) {
    // An empty list or a null first frame yields null. Any null frame, different parent or
    // different source size rejects the whole list.
    if (list.empty() || !list.front()) return nullptr;
    const VwFrame& first = *list.front();
    for (const auto& frame : list)
        if (!frame || frame->parent != first.parent || !samePoint(*frame->sourceSize, *first.sourceSize))
            return nullptr;
    auto grid = make<VwTileFrames>(first.parent.lock());
    // Marks the frames as borrowed so that destroy drops them from this grid before the base
    // destroy can reach them.
    grid->_borrowedFrames = true;
    grid->tileSize = VwPoint::get(first.sourceSize->x(), first.sourceSize->y());
    grid->tileSpacing = VwPoint::get(0, 0);
    // All frames go in one row: five frames give numCols 5 and numRows 1.
    grid->numCols = static_cast<int32_t>(list.size());
    grid->numRows = 1;
    for (const auto& frame : list) {
        grid->frames.push_back(frame);
        // Named frames are also indexed by name, and a later duplicate name replaces the earlier
        // entry.
        if (frame->name) grid->framesHash[*frame->name] = frame;
    }
    return grid;
}

Ref<VwTileFrames> VwTileFrames::fromAtlasByPrefix(const Ref<VwFramesCollection>& atlas, const std::string& prefix) {
    if (!atlas) return nullptr;
    std::vector<Ref<VwFrame>> found;
    for (const auto& frame : atlas->frames)
        if (frame->name && frame->name->compare(0, prefix.size(), prefix) == 0) found.push_back(frame);
    if (found.empty()) return nullptr;
    const std::string& firstName = *found.front()->name;
    const size_t dot = firstName.find('.', prefix.size());
    // The postfix runs from the first dot after the prefix and is measured on the first match
    // only. For prefix walk_ and name walk_12.png it is 4; a name with no dot gives 0.
    const size_t postfixLength = dot == std::string::npos ? 0 : firstName.size() - dot;
    VwFrame::sort(found, static_cast<int32_t>(prefix.size()), static_cast<int32_t>(postfixLength));
    return fromFrames(found);
}

Ref<VwTileFrames> VwTileFrames::fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source, const Ref<VwPoint>& size,
                                                              const Ref<VwPoint>& spacing, const Ref<VwPoint>& border,
                                                              const Ref<VwRect>& region) {
    if (!size) return nullptr;
    auto graphic = VwG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    const std::string key =
        VwG::bitmap->getKeyWithSpacesAndBorders(graphic->key.value_or("null"), size, spacing, border, region);
    auto padded = VwG::bitmap->get(key);
    if (!padded) {
        auto bitmap = VwBitmapDataUtil::addSpacesAndBorders(graphic->bitmap(), size, spacing, border, region);
        padded = VwG::bitmap->add(runtime::Dynamic(bitmap), false, key);
    }
    const int32_t bx = border ? runtime::toInt(border->x()) : 0, by = border ? runtime::toInt(border->y()) : 0;
    // Cells in the padded copy are the tile plus the border on both sides. For example, 16x16
    // tiles with border 2 are cut as 20x20, and addBorder insets them back to 16x16.
    auto grid = fromGraphic(padded, VwPoint::get(size->x() + 2 * bx, size->y() + 2 * by), nullptr, spacing);
    // Without a border the cut grid is returned as it is; addBorder would dereference the border.
    if (!border) return grid;
    return runtime::cast<VwTileFrames>(grid->addBorder(border));
}

Ref<VwTileFrames> VwTileFrames::fromFrameAddSpacesAndBorders(const Ref<VwFrame>& frame, const Ref<VwPoint>& size,
                                                             const Ref<VwPoint>& spacing, const Ref<VwPoint>& border) {
    if (!frame) return nullptr;
    return fromBitmapAddSpacesAndBorders(runtime::Dynamic(frame->paint()), size, spacing, border);
}

Ref<VwTileFrames> VwTileFrames::combineTileSets(const std::vector<runtime::Dynamic>& sources, const Ref<VwPoint>& size,
                                                const Ref<VwPoint>& spacing, const Ref<VwPoint>& border) {
    if (!size) return nullptr;
    std::vector<Ref<VwTileFrames>> grids;
    for (const auto& source : sources) {
        auto graphic = VwG::bitmap->add(source, false);
        // One source that gives no graphic aborts the whole combination.
        if (!graphic) return nullptr;
        // Each grid gets its own copy of the tile size, because fromGraphic keeps and floors the
        // point it is handed.
        grids.push_back(fromGraphic(graphic, VwPoint::get(size->x(), size->y())));
    }
    return combineTileFrames(grids, spacing, border);
}

Ref<VwTileFrames> VwTileFrames::combineTileFrames(const std::vector<Ref<VwTileFrames>>& tileSets,
                                                  const Ref<VwPoint>& spacing, const Ref<VwPoint>& border) {
    // The sheet is sized from the tiles the grids hold, whatever their counts say.
    Ref<VwFrame> first;
    // The count is kept in 64 bits so the area and size products below cannot overflow.
    int64_t count = 0;
    for (const auto& set : tileSets)
        if (set) {
            if (!first && !set->frames.empty()) first = set->frames.front();
            count += static_cast<int64_t>(set->frames.size());
        }
    if (!first) return nullptr;
    // The tile size comes from the first tile's source size, and every tile is placed on that
    // stride.
    const int32_t tileWidth = runtime::toInt(first->sourceSize->x()),
                  tileHeight = runtime::toInt(first->sourceSize->y());
    const int32_t sx = spacing ? runtime::toInt(spacing->x()) : 0, sy = spacing ? runtime::toInt(spacing->y()) : 0;
    const int32_t bx = border ? runtime::toInt(border->x()) : 0, by = border ? runtime::toInt(border->y()) : 0;
    const int64_t paddedWidth = tileWidth + 2 * bx, paddedHeight = tileHeight + 2 * by;
    // A padded size of zero or less, for example from a negative border, yields null.
    if (paddedWidth <= 0 || paddedHeight <= 0) return nullptr;
    const double totalArea = double(paddedWidth) * double(paddedHeight) * double(count);
    // Columns are chosen so the sheet comes out near square. For example, 10 tiles padded to 20x20
    // give area 4000, whose square root is about 63.2; divided by 20 that is 3 columns, and rows =
    // (10 + 2) / 3 = 4.
    const int64_t columns = std::max<int64_t>(1, int64_t(std::sqrt(totalArea) / double(paddedWidth)));
    const int64_t rows = (count + columns - 1) / columns;
    // Spacing sits only between cells: 3 columns of 20 with spacing 2 give 20 * 3 + 2 * 2 = 64.
    const int64_t sheetWidth = paddedWidth * columns + (columns - 1) * sx;
    const int64_t sheetHeight = paddedHeight * rows + (rows - 1) * sy;
    // A sheet whose size does not fit in 32 bits is refused before the bitmap is allocated.
    if (sheetWidth <= 0 || sheetHeight <= 0 || sheetWidth > INT32_MAX || sheetHeight > INT32_MAX) return nullptr;

    auto sheet = make<platform::BitmapData>(int32_t(sheetWidth), int32_t(sheetHeight), true, 0);
    auto grid = make<VwTileFrames>(VwG::bitmap->add(runtime::Dynamic(sheet), false));
    grid->region = VwRect::get(0, 0, double(sheetWidth), double(sheetHeight));
    grid->tileSize = VwPoint::get(tileWidth, tileHeight);
    grid->tileSpacing = VwPoint::get(sx, sy);
    grid->numCols = int32_t(columns);
    grid->numRows = int32_t(rows);
    // The cursor starts inside the first cell's border, at (bx, by), so every tile is painted
    // inset by the border.
    auto cursor = make<platform::Point>(bx, by);
    for (const auto& set : tileSets) {
        if (!set) continue;
        for (const auto& frame : set->frames) {
            frame->paint(sheet, cursor, true);
            // The atlas frame records the tile's unpadded rectangle at the cursor.
            grid->addAtlasFrame(VwRect::get(cursor->x, cursor->y, tileWidth, tileHeight),
                                VwPoint::get(tileWidth, tileHeight), VwPoint::get(0, 0));
            cursor->x += double(paddedWidth + sx);
            // The cursor wraps to the next row and keeps the border offset. With a stride of 22 on
            // a 64-wide sheet and border 2, x goes 2, 24, 46, then 68 wraps.
            if (cursor->x >= double(sheetWidth)) cursor->setTo(bx, cursor->y + double(paddedHeight + sy));
        }
    }
    // Border pixels are copied once, after every tile is painted, across the whole grid layout.
    VwBitmapDataUtil::copyBorderPixels(sheet, tileWidth, tileHeight, sx, sy, bx, by, int32_t(columns), int32_t(rows));
    return grid;
}

Ref<VwFramesCollection> VwTileFrames::addBorder(const Ref<VwPoint>& extra) {
    auto total = VwPoint::get(border->x() + extra->x(), border->y() + extra->y());
    // The tile shrinks by the extra border on each side, while the total border grows by it.
    auto size = VwPoint::get(tileSize->x() - 2 * extra->x(), tileSize->y() - 2 * extra->y());
    const Ref<VwGraphic> graphic = parent.lock();
    // A repeated addBorder with the same extra finds the earlier grid, and the two new points are
    // then released.
    if (auto found = findFrame(graphic, size, region, atlasFrame, tileSpacing, total)) {
        size->put();
        total->put();
        return found;
    }
    auto grid = make<VwTileFrames>(graphic, total);
    // Region and spacing are copied because destroy puts them back per grid; atlasFrame is shared,
    // and destroy only clears it.
    if (region) grid->region = VwRect::get(region->x, region->y, region->width, region->height);
    grid->atlasFrame = atlasFrame;
    grid->tileSize = size;
    grid->tileSpacing = VwPoint::get(tileSpacing->x(), tileSpacing->y());
    grid->numRows = numRows;
    grid->numCols = numCols;
    // The tiles are inset and kept in their original order, so tile positions still match the rows
    // and columns.
    for (const auto& frame : frames) grid->pushFrame(frame->setBorderTo(extra));
    return grid;
}

Ref<VwFrame> VwTileFrames::getByTilePosition(int32_t column, int32_t row) const {
    // Row-major: in a 4-column grid, column 1 of row 2 is index 9. Column and row are not
    // range-checked here.
    return getByIndex(row * numCols + column);
}

void VwTileFrames::destroy() {
    // Borrowed frames are removed before the base destroy, so the frames stay with the collection
    // that owns them.
    if (_borrowedFrames) {
        frames.clear();
        framesHash.clear();
    }
    VwFramesCollection::destroy();
    atlasFrame = nullptr;
    region = VwDestroyUtil::put(region);
    tileSize = VwDestroyUtil::put(tileSize);
    tileSpacing = VwDestroyUtil::put(tileSpacing);
}

RUNTIME_DEFINE_CLASS(VwTileFrames) {
    // Registers fields, methods and factories with the runtime, derived from VwFramesCollection.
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
        .method(RT(addBorder))
        .staticFunction(RT(fromFrames))
        .staticFunction(RT(fromAtlasByPrefix))
        .staticFunction(RT(fromBitmapAddSpacesAndBorders))
        .staticFunction(RT(fromFrameAddSpacesAndBorders))
        .staticFunction(RT(combineTileSets))
        .staticFunction(RT(combineTileFrames))
        .staticFunction(RT(findFrame));
}

}  // namespace velder
