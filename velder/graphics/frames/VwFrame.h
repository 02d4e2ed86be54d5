#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/ClassInfo.h"
#include "runtime/Weak.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

class VwGraphic;

// One drawable region of a graphic: where its pixels sit in the graphic's bitmap, the untrimmed
// image it stands for (sourceSize) and where the region lies in it (offset), whether it is stored
// turned by a quarter turn or mirrored, and the cached matrices that place its pixels.
// Spaces: bitmap (the parent's pixels), region (bitmap moved to the frame's top-left corner) and
// source (the untrimmed image, from (0, 0) to sourceSize).
class VwFrame : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwFrame)

    static constexpr int32_t TYPE_REGULAR = 0;
    static constexpr int32_t TYPE_EMPTY = 2;

    explicit VwFrame(const runtime::Ref<VwGraphic>& parent = nullptr, int32_t angle = 0, bool flipX = false,
                     bool flipY = false);

    // Scratch objects of the frame's own operations.
    runtime::Ref<platform::Point> point1;
    runtime::Ref<platform::Point> point2;
    runtime::Ref<platform::Rectangle> rect;
    runtime::Ref<VwMatrix> matrix;

    std::optional<std::string> name;
    // The region of the parent bitmap as stored (turned frames keep the turned size); see set_frame.
    const runtime::Ref<VwRect>& frame() const { return frame_; }
    // The region in texture units: x, y the top-left corner; width, height the right and bottom edges.
    runtime::Ref<VwRect> uv;
    // The graphic whose pixels the frame shows. Not kept: the graphic owns its collections and
    // so its frames, and a frame whose graphic has gone reads null here.
    runtime::Weak<VwGraphic> parent;
    int32_t angle = 0;  // 0, 90 or -90: the turn that makes the stored region upright
    bool flipX = false;
    bool flipY = false;
    runtime::Ref<VwPoint> sourceSize;
    runtime::Ref<VwPoint> offset;
    int32_t type = TYPE_REGULAR;
    // Six numbers a, b, c, d, tx, ty: region space to source space.
    std::vector<double> tileMatrix;
    // Bitmap space to source space.
    std::vector<double> blitMatrix;

    runtime::Ref<VwRect> set_frame(const runtime::Ref<VwRect>& value);

    // Matrices.
    void cacheFrameMatrix();
    VwMatrix& prepareMatrix(VwMatrix& m, int32_t rotation = 0, bool flipX = false, bool flipY = false);
    VwMatrix& prepareBlitMatrix(VwMatrix& m, bool blit = true);
    VwMatrix& prepareTransformedBlitMatrix(VwMatrix& m, int32_t rotation = 0, bool flipX = false, bool flipY = false);
    VwMatrix& rotateAndFlip(VwMatrix& m, int32_t rotation = 0, bool flipX = false, bool flipY = false);
    VwMatrix& fillBlitMatrix(VwMatrix& m);

    // Frames made from this one; a null target means a new frame of the same parent and angle.
    runtime::Ref<VwFrame> subFrameTo(const runtime::Ref<VwRect>& rect, runtime::Ref<VwFrame> target = nullptr);
    runtime::Ref<VwFrame> setBorderTo(const runtime::Ref<VwPoint>& border, runtime::Ref<VwFrame> target = nullptr);
    runtime::Ref<VwFrame> clipTo(const runtime::Ref<VwRect>& rect, runtime::Ref<VwFrame> target = nullptr);
    runtime::Ref<VwFrame> copyTo(runtime::Ref<VwFrame> target = nullptr);

    // Painting into bitmaps: the result always has the frame's source size (w and h exchanged
    // by a quarter turn), trimmed margins transparent.
    runtime::Ref<platform::BitmapData> checkInputBitmap(runtime::Ref<platform::BitmapData> bitmap = nullptr,
                                                        const runtime::Ref<platform::Point>& point = nullptr,
                                                        int32_t rotation = 0, bool mergeAlpha = false,
                                                        bool disposeIfNotEqual = false);
    runtime::Ref<platform::BitmapData> paint(runtime::Ref<platform::BitmapData> bitmap = nullptr,
                                             runtime::Ref<platform::Point> point = nullptr, bool mergeAlpha = false,
                                             bool disposeIfNotEqual = false);
    runtime::Ref<platform::BitmapData> paintRotatedAndFlipped(runtime::Ref<platform::BitmapData> bitmap = nullptr,
                                                              runtime::Ref<platform::Point> point = nullptr,
                                                              int32_t rotation = 0, bool flipX = false,
                                                              bool flipY = false, bool mergeAlpha = false,
                                                              bool disposeIfNotEqual = false);
    // The box the frame's rectangle covers under the matrix, in the scratch rect.
    runtime::Ref<platform::Rectangle> getDrawFrameRect(const VwMatrix& m);

    // Sorting frames by the number inside their names, between a prefix and a postfix.
    static void sort(std::vector<runtime::Ref<VwFrame>>& frames, int32_t prefixLength, int32_t postfixLength);
    static int32_t sortByName(const runtime::Ref<VwFrame>& frame1, const runtime::Ref<VwFrame>& frame2,
                              int32_t prefixLength, int32_t postfixLength);

    void destroy() override;
    std::string toString() const override;

private:
    // For a member (named in the error) that cannot work without the region or the parent graphic:
    // a frame made by name has neither until its maker gives them. A paint's source is the parent's
    // bitmap, none for an empty frame, which paints nothing.
    void checkRegion(const char* member) const;
    platform::BitmapData* paintSource(const char* member) const;
    runtime::Ref<VwFrame> takeTarget(runtime::Ref<VwFrame> target) const;
    void angleStep(VwMatrix& m) const;
    void uprightSize(double& w, double& h) const;
    // Turns a rectangle in upright trimmed space into bitmap space, in place.
    void mapToBitmap(VwRect& r);
    // The frame rectangle's corners under the matrix, as a box in the scratch rect.
    void frameCornersUnder(const VwMatrix& m);
    // The trimmed region of this frame inside rect (moved by -dx, -dy), written into target.
    void intersectInto(VwFrame& target, const runtime::Ref<VwRect>& area, double dx, double dy, double offsetX,
                       double offsetY);
    void makeEmpty(VwFrame& target) const;

protected:
    runtime::Ref<VwRect> frame_;
};

}  // namespace velder

// A frame made without a graphic destroys the default reference; a graphic returns frames, so its
// header comes after the class.
#include "velder/graphics/VwGraphic.h"
