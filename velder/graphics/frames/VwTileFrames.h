#pragma once
#include <cstdint>

#include "velder/graphics/frames/VwFramesCollection.h"

namespace velder {

// A grid of equal tiles cut from a region of a graphic or from one frame, row by row. Every
// factory first reuses an equal grid already registered with the graphic. A factory keeps the
// tile size, region and spacing it is handed (and floors them in place).
class VwTileFrames : public VwFramesCollection {
public:
    RUNTIME_CLASS(VwTileFrames)

    explicit VwTileFrames(const runtime::Ref<VwGraphic>& parent = nullptr,
                          const runtime::Ref<VwPoint>& border = nullptr);

    runtime::Ref<VwFrame> atlasFrame;
    runtime::Ref<VwRect> region;
    runtime::Ref<VwPoint> tileSize;
    runtime::Ref<VwPoint> tileSpacing;
    int32_t numRows = 0;
    int32_t numCols = 0;

    static runtime::Ref<VwTileFrames> fromGraphic(const runtime::Ref<VwGraphic>& graphic,
                                                  const runtime::Ref<VwPoint>& tileSize,
                                                  runtime::Ref<VwRect> region = nullptr,
                                                  runtime::Ref<VwPoint> tileSpacing = nullptr);
    // A source is whatever the graphics cache's add takes.
    static runtime::Ref<VwTileFrames> fromRectangle(const runtime::Dynamic& source,
                                                    const runtime::Ref<VwPoint>& tileSize,
                                                    const runtime::Ref<VwRect>& region = nullptr,
                                                    const runtime::Ref<VwPoint>& tileSpacing = nullptr);
    static runtime::Ref<VwTileFrames> fromFrame(const runtime::Ref<VwFrame>& frame,
                                                const runtime::Ref<VwPoint>& tileSize,
                                                runtime::Ref<VwPoint> tileSpacing = nullptr);
    static runtime::Ref<VwTileFrames> findFrame(const runtime::Ref<VwGraphic>& graphic,
                                                const runtime::Ref<VwPoint>& tileSize,
                                                const runtime::Ref<VwRect>& region = nullptr,
                                                const runtime::Ref<VwFrame>& atlasFrame = nullptr,
                                                const runtime::Ref<VwPoint>& tileSpacing = nullptr,
                                                const runtime::Ref<VwPoint>& border = nullptr);

    runtime::Ref<VwFrame> getByTilePosition(int32_t column, int32_t row) const;
    bool equals(const runtime::Ref<VwPoint>& tileSize, const runtime::Ref<VwRect>& region = nullptr,
                const runtime::Ref<VwFrame>& atlasFrame = nullptr, const runtime::Ref<VwPoint>& tileSpacing = nullptr,
                const runtime::Ref<VwPoint>& border = nullptr) const;
    void destroy() override;

private:
    // Floors the sizes, counts the grid and cuts its tiles through cut(column, row, w, h).
    template <class Cut>
    void cutGrid(double areaWidth, double areaHeight, Cut cut);
};

}  // namespace velder
