#pragma once
#include <vector>

#include "velder/graphics/tile/VwDrawBaseItem.h"

namespace velder {

// A batch of textured quads of one graphic, drawn with one platform tile call. Each quad
// is 11 numbers (tx, ty, source x, y, width, height, a, b, c, d, alpha), or 14 in a
// coloured batch (red, green and blue multipliers before the alpha). The numbers are
// written in place and kept from frame to frame; `position` says how many are this frame's.
class VwDrawTilesItem final : public VwDrawBaseItem {
public:
    RUNTIME_CLASS(VwDrawTilesItem)

    static constexpr int32_t PLAIN_QUAD = 11;
    static constexpr int32_t COLORED_QUAD = 14;

    VwDrawTilesItem() { type = VwDrawItemType::TILES(); }

    std::vector<double> drawData;
    int32_t position = 0;
    // Part of the batch key only.
    runtime::Ref<runtime::Object> shader;

    void reset() override;
    void dispose() override;
    // One platform tile call on the camera's canvas, smoothed when either the camera or
    // the batch asks; nothing for an empty batch or without tile rendering.
    void render(const runtime::Ref<VwCamera>& camera) override;
    void addQuad(const VwFrame& frame, const VwMatrix& matrix,
                 const platform::ColorTransform* transform = nullptr) override;
    // Writes one number at `position` (over an old one, or growing the list).
    void setNext(double value) {
        if (position < static_cast<int32_t>(drawData.size()))
            drawData[position] = value;
        else
            drawData.push_back(value);
        ++position;
    }
    int32_t get_numTiles() const { return position / (colored ? COLORED_QUAD : PLAIN_QUAD); }
    int32_t get_numVertices() const override { return 4 * get_numTiles(); }
    int32_t get_numTriangles() const override { return 2 * get_numTiles(); }
};

}  // namespace velder
