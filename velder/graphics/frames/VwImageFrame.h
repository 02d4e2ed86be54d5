#pragma once
#include "runtime/Dynamic.h"
#include "velder/graphics/frames/VwFramesCollection.h"

namespace velder {

// The collection of one frame: a region of a graphic, or an empty frame of a given size.
// Every factory first reuses an equal collection already registered with the graphic.
class VwImageFrame : public VwFramesCollection {
public:
    RUNTIME_CLASS(VwImageFrame)

    explicit VwImageFrame(const runtime::Ref<VwGraphic>& parent = nullptr,
                          const runtime::Ref<VwPoint>& border = nullptr);

    runtime::Ref<VwFrame> get_frame() const { return frames.empty() ? nullptr : frames.front(); }

    // A source is whatever the graphics cache's add takes: a graphic, a bitmap or an asset identifier.
    static runtime::Ref<VwImageFrame> fromImage(const runtime::Dynamic& source);
    static runtime::Ref<VwImageFrame> fromRectangle(const runtime::Dynamic& source,
                                                    const runtime::Ref<VwRect>& region = nullptr);
    // The region (whole graphic by default) is taken over by the new frame.
    static runtime::Ref<VwImageFrame> fromGraphic(const runtime::Ref<VwGraphic>& graphic,
                                                  runtime::Ref<VwRect> region = nullptr);
    static runtime::Ref<VwImageFrame> fromFrame(const runtime::Ref<VwFrame>& frame);
    static runtime::Ref<VwImageFrame> fromEmptyFrame(const runtime::Ref<VwGraphic>& graphic,
                                                     const runtime::Ref<VwRect>& frameRect);
    static runtime::Ref<VwImageFrame> fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                                    const runtime::Ref<VwPoint>& border,
                                                                    const runtime::Ref<VwRect>& region = nullptr);
    static runtime::Ref<VwImageFrame> fromFrameAddSpacesAndBorders(const runtime::Ref<VwFrame>& frame,
                                                                   const runtime::Ref<VwPoint>& border);
    static runtime::Ref<VwImageFrame> findFrame(const runtime::Ref<VwGraphic>& graphic,
                                                const runtime::Ref<VwRect>& frameRect,
                                                const runtime::Ref<VwPoint>& frameBorder = nullptr);
    static runtime::Ref<VwImageFrame> findEmptyFrame(const runtime::Ref<VwGraphic>& graphic,
                                                     const runtime::Ref<VwRect>& frameRect);

    bool equals(const runtime::Ref<VwRect>& rect, const runtime::Ref<VwPoint>& border) const;
    runtime::Ref<VwFramesCollection> addBorder(const runtime::Ref<VwPoint>& border) override;
};

}  // namespace velder
