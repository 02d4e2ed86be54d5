/*
 * Builds triangle batches for a camera's draw stack and draws each with one platform triangle
 * call. Quads from addQuad and free meshes from addTriangles append to the same four lists, with
 * each new group's indices shifted past the vertices already held. The vertex and triangle counts
 * come from the list sizes, so reset must empty the lists before an item is reused.
 */
#include "velder/graphics/tile/VwDrawTrianglesItem.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Graphics.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwTilesheet.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

// Shared by every item and overwritten by each defaulted addTriangles call, so a default holds
// only within that call.
Ref<VwPoint> VwDrawTrianglesItem::point = VwPoint::get();
Ref<VwRect> VwDrawTrianglesItem::rect = VwRect::get();

VwDrawTrianglesItem::VwDrawTrianglesItem() : bounds(VwRect::get()) { type = VwDrawItemType::TRIANGLES(); }

void VwDrawTrianglesItem::reset() {
    VwDrawBaseItem::reset();
    vertices.clear();
    indices.clear();
    uvtData.clear();
    colors.clear();
    verticesPosition = indicesPosition = colorsPosition = 0;
}

void VwDrawTrianglesItem::dispose() {
    VwDrawBaseItem::dispose();
    vertices = {};
    indices = {};
    uvtData = {};
    colors = {};
    bounds = nullptr;
}

// Example: r = (10, 10, 0, 0) and the point (5, 20): x moves to 5 and width grows by 5, then
// height becomes 20 - 10 = 10, giving (5, 10, 5, 10).
VwRect* VwDrawTrianglesItem::inflateBounds(VwRect* r, double px, double py) {
    if (px < r->x) {
        r->width += r->x - px;
        r->x = px;
    }
    if (py < r->y) {
        r->height += r->y - py;
        r->y = py;
    }
    if (px > r->x + r->width) r->width = px - r->x;
    if (py > r->y + r->height) r->height = py - r->y;
    return r;
}

void VwDrawTrianglesItem::addTriangles(const std::vector<double>& newVertices, const std::vector<int32_t>& newIndices,
                                       const std::vector<double>& newUvt, const std::vector<int32_t>& newColors,
                                       Ref<VwPoint> position, Ref<VwRect> cameraBounds) {
    if (!position) position = Ref<VwPoint>(point->set(0, 0));
    if (!cameraBounds) cameraBounds = Ref<VwRect>(rect->set(0, 0, VwG::width, VwG::height));

    const size_t L = newVertices.size(), before = vertices.size();
    // N is taken before anything is appended; it is the offset added to the group's indices, so
    // with 4 vertices held, index 0 of the group becomes 4.
    const int32_t N = get_numVertices(), V = static_cast<int32_t>(L / 2);
    for (size_t i = 0; i < L; i += 2) {
        double x = position->x() + newVertices[i];
        double y = position->y() + (i + 1 < L ? newVertices[i + 1] : 0.0);
        vertices.push_back(x);
        vertices.push_back(y);
        // The first vertex restarts the box at a point, so the box covers this group alone, not
        // the batch.
        if (i == 0)
            bounds->set(x, y, 0, 0);
        else
            inflateBounds(bounds.get(), x, y);
    }
    const VwRect& b = *bounds;
    const VwRect& c = *cameraBounds;
    // Strict overlap on both axes: a box that only touches the camera's edge counts as not
    // visible.
    bool visible = b.x + b.width > c.x && c.x + c.width > b.x && b.y + b.height > c.y && c.y + c.height > b.y;
    if (!visible) {
        // The vertices were appended before the test, so dropping cuts them back; the other lists
        // were never touched.
        vertices.resize(before);
    } else {
        uvtData.insert(uvtData.end(), newUvt.begin(), newUvt.end());
        for (int32_t index : newIndices) indices.push_back(index + N);
        if (colored) {
            // One colour per vertex; a group with fewer colours than vertices pads with 0.
            for (int32_t k = 0; k < V; ++k) colors.push_back(size_t(k) < newColors.size() ? newColors[k] : 0);
            colorsPosition += V;
        }
        verticesPosition += static_cast<int32_t>(L);
        indicesPosition += static_cast<int32_t>(newIndices.size());
    }
    position->putWeak();
    cameraBounds->putWeak();
}

void VwDrawTrianglesItem::addQuad(const VwFrame& frame, const VwMatrix& m, const platform::ColorTransform* transform) {
    const int32_t N = get_numVertices();
    const double w = frame.frame()->width, h = frame.frame()->height;
    const VwRect& uv = *frame.uv;
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The uv rectangle's width and height fields serve as the right and bottom texture
    // coordinates, not as sizes.
    const double texels[4][2] = {{uv.x, uv.y}, {uv.width, uv.y}, {uv.width, uv.height}, {uv.x, uv.height}};
    for (int k = 0; k < 4; ++k) {
        double x = corners[k][0], y = corners[k][1];
        vertices.push_back(m.a * x + m.c * y + m.tx);
        vertices.push_back(m.b * x + m.d * y + m.ty);
        uvtData.push_back(texels[k][0]);
        uvtData.push_back(texels[k][1]);
    }
    for (int32_t k : {0, 1, 2, 2, 3, 0}) indices.push_back(N + k);
    if (colored) {
        auto channel = [](double multiplier) {
            // Rounds to the nearest step and clamps: 0.5 gives floor(128.0) = 128, and 1.2 gives
            // 306, clamped to 255.
            return static_cast<uint32_t>(std::clamp(std::floor(multiplier * 255 + 0.5), 0.0, 255.0));
        };
        const platform::ColorTransform neutral;
        const platform::ColorTransform& t = transform ? *transform : neutral;
        // Alpha takes the top byte, then red, green and blue, so an opaque colour is stored as a
        // negative int32_t with the same bits.
        uint32_t color = channel(t.alphaMultiplier) << 24 | channel(t.redMultiplier) << 16 |
                         channel(t.greenMultiplier) << 8 | channel(t.blueMultiplier);
        for (int k = 0; k < 4; ++k) colors.push_back(static_cast<int32_t>(color));
        colorsPosition += 4;
    }
    verticesPosition += 8;
    indicesPosition += 6;
}

void VwDrawTrianglesItem::render(const Ref<VwCamera>& camera) {
    if (!VwG::renderTile || get_numTriangles() < 1 || !graphics) return;
    platform::Graphics& g = *camera->canvas->get_graphics();
    // The fill repeats the bitmap and is smoothed when either the camera or the batch asks.
    g.beginBitmapFill(graphics->bitmap(), nullptr, true, camera->antialiasing() || antialiasing);
    g.drawTriangles(vertices, &indices, &uvtData, platform::TriangleCulling::NONE, colored ? &colors : nullptr,
                    blending);
    g.endFill();
    ++VwTilesheet::_DRAWCALLS;
}

RUNTIME_DEFINE_CLASS(VwDrawTrianglesItem) {
    return runtime::ClassBuilder<Self>("velder.graphics.tile.VwDrawTrianglesItem", &VwDrawBaseItem::staticClass())
        .constructor<>()
        .field(RT(vertices))
        .field(RT(indices))
        .field(RT(uvtData))
        .field(RT(colors))
        .field(RT(verticesPosition))
        .field(RT(indicesPosition))
        .field(RT(colorsPosition))
        .field(RT(bounds))
        .method(RT(reset))
        .method(RT(dispose))
        .method(RT(render))
        .method(RT(addQuad))
        .method(RT(addTriangles))
        .method(RT(get_numVertices))
        .method(RT(get_numTriangles))
        .staticField(RT(point))
        .staticField(RT(rect))
        .staticFunction(RT(inflateBounds));
}

}  // namespace velder
