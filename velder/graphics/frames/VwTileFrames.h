#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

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
    // A one-row grid of the frames themselves (not copies); none unless they share one graphic and
    // one source size. The grid does not own them: destroying it leaves them to their collection.
    static runtime::Ref<VwTileFrames> fromFrames(const std::vector<runtime::Ref<VwFrame>>& frames);
    // The atlas frames whose names start with the prefix, ordered by the number after it.
    static runtime::Ref<VwTileFrames> fromAtlasByPrefix(const runtime::Ref<VwFramesCollection>& atlas,
                                                        const std::string& prefix);
    // The grid of a copy of the sheet with spacing between tiles and each tile's edge pixels
    // repeated into its border; the copy is cached once per combination.
    static runtime::Ref<VwTileFrames> fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                                    const runtime::Ref<VwPoint>& tileSize,
                                                                    const runtime::Ref<VwPoint>& tileSpacing = nullptr,
                                                                    const runtime::Ref<VwPoint>& tileBorder = nullptr,
                                                                    const runtime::Ref<VwRect>& region = nullptr);
    static runtime::Ref<VwTileFrames> fromFrameAddSpacesAndBorders(const runtime::Ref<VwFrame>& frame,
                                                                   const runtime::Ref<VwPoint>& tileSize,
                                                                   const runtime::Ref<VwPoint>& tileSpacing = nullptr,
                                                                   const runtime::Ref<VwPoint>& tileBorder = nullptr);
    // One grid on a new graphic holding the tiles of every source; none when a source gives no graphic.
    static runtime::Ref<VwTileFrames> combineTileSets(const std::vector<runtime::Dynamic>& sources,
                                                      const runtime::Ref<VwPoint>& tileSize,
                                                      const runtime::Ref<VwPoint>& spacing = nullptr,
                                                      const runtime::Ref<VwPoint>& border = nullptr);
    // One grid on a new graphic holding the tiles the grids hold, sized from the first tile;
    // none when the grids hold no tile.
    static runtime::Ref<VwTileFrames> combineTileFrames(const std::vector<runtime::Ref<VwTileFrames>>& tileSets,
                                                        const runtime::Ref<VwPoint>& spacing = nullptr,
                                                        const runtime::Ref<VwPoint>& border = nullptr);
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
    // The same tiles inset by the border, with this grid's rows and columns.
    runtime::Ref<VwFramesCollection> addBorder(const runtime::Ref<VwPoint>& border) override;
    void destroy() override;

private:
    // The frames belong to another collection (fromFrames).
    bool _borrowedFrames = false;

    // Floors the sizes, counts the grid and cuts its tiles through cut(column, row, w, h).
    template <class Cut>
    void cutGrid(double areaWidth, double areaHeight, Cut cut);
};

}  // namespace velder
