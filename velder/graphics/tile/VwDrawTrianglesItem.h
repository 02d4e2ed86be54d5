#pragma once
#include <cstdint>
#include <vector>

#include "velder/graphics/tile/VwDrawBaseItem.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"

namespace velder {

// A batch of textured triangles of one graphic, drawn with one platform triangle call. Groups
// whose bounding box misses the camera are dropped before anything but their vertices is copied.
// The lists are emptied on reset and keep their storage.
class VwDrawTrianglesItem : public VwDrawBaseItem {
public:
    RUNTIME_CLASS(VwDrawTrianglesItem)

    // Scratch defaults of addTriangles: the position (0, 0) and the game's bounds.
    static runtime::Ref<VwPoint> point;
    static runtime::Ref<VwRect> rect;

    VwDrawTrianglesItem();

    std::vector<double> vertices;
    std::vector<int32_t> indices;
    std::vector<double> uvtData;
    std::vector<int32_t> colors;
    int32_t verticesPosition = 0;
    int32_t indicesPosition = 0;
    int32_t colorsPosition = 0;
    // Box of the group appended last.
    runtime::Ref<VwRect> bounds;

    void reset() override;
    void dispose() override;
    void render(const runtime::Ref<VwCamera>& camera) override;
    void addQuad(const VwFrame& frame, const VwMatrix& matrix,
                 const platform::ColorTransform* transform = nullptr) override;
    // Appends a group offset by `position` unless its box misses `cameraBounds`; weak position and
    // bounds go back to their pools.
    void addTriangles(const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                      const std::vector<double>& uvtData, const std::vector<int32_t>& colors = {},
                      runtime::Ref<VwPoint> position = nullptr, runtime::Ref<VwRect> cameraBounds = nullptr);
    // Grows the rectangle just enough to hold the point; returns it.
    static VwRect* inflateBounds(VwRect* bounds, double x, double y);

    int32_t get_numVertices() const override { return static_cast<int32_t>(vertices.size() / 2); }
    int32_t get_numTriangles() const override { return static_cast<int32_t>(indices.size() / 3); }
};

}  // namespace velder
