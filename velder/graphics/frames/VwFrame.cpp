/*
 * Places one frame's pixels. set_frame records where the region sits in the parent graphic's
 * bitmap and derives its texture coordinates. cacheFrameMatrix turns the region, angle and offset
 * into six-number matrices. The paint methods use those matrices, or a straight pixel copy when
 * the frame is not turned, to draw into a bitmap of the untrimmed source size. subFrameTo, clipTo,
 * setBorderTo and copyTo build frames by intersecting rectangles in source space and mapping the
 * result back to bitmap space. The scratch point1, point2, rect and matrix are overwritten by
 * these calls, so a returned scratch object holds only until the next one.
 */
#include "velder/graphics/frames/VwFrame.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {

// Writes the matrix in the order a, b, c, d, tx, ty, which is the order load reads back.
void store(std::vector<double>& out, const VwMatrix& m) { out.assign({m.a, m.b, m.c, m.d, m.tx, m.ty}); }

void load(VwMatrix& m, const std::vector<double>& in) {
    // Anything but six numbers gives the identity. tileMatrix stays empty when tiles were not
    // rendered at construction, and destroy clears both lists.
    if (in.size() == 6)
        m.setTo(in[0], in[1], in[2], in[3], in[4], in[5]);
    else
        m.identity();
}

// The text between the prefix and the postfix, with the bounds a substring takes.
std::string middle(const std::string& text, int32_t start, int32_t end) {
    // Clamping both bounds to [0, length] and ordering them turns bad lengths into a shorter or
    // empty text instead of an exception. Example: "walk12.png" with prefix 4 and postfix 4 gives
    // start 4, end 6 and the text "12".
    int32_t length = static_cast<int32_t>(text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start > end) std::swap(start, end);
    return text.substr(start, end - start);
}

int32_t numberInName(const VwFrame& frame, int32_t prefixLength, int32_t postfixLength) {
    // A frame without a name is read as the text "null".
    const std::string name = frame.name.value_or("null");
    int32_t length = static_cast<int32_t>(name.size());
    // A middle that does not parse counts as 0, so such frames sort as number 0.
    return runtime::parseInt(middle(name, prefixLength, length - postfixLength)).value_or(0);
}

}  // namespace

VwFrame::VwFrame(const Ref<VwGraphic>& parent, int32_t angle, bool flipX, bool flipY)
    : point1(make<Point>()),
      point2(make<Point>()),
      rect(make<Rectangle>()),
      matrix(make<VwMatrix>()),
      parent(parent),
      angle(angle),
      flipX(flipX),
      flipY(flipY),
      sourceSize(VwPoint::get(0, 0)),
      offset(VwPoint::get(0, 0)),
      blitMatrix(6, 0.0) {
    // tileMatrix gets its six slots only if tiles are rendered when the frame is built; otherwise
    // it stays empty and prepareMatrix loads the identity from it.
    if (VwG::renderTile) tileMatrix.assign(6, 0.0);
}

Ref<VwRect> VwFrame::set_frame(const Ref<VwRect>& value) {
    frame_ = value;
    if (value) {
        // uv is made once and reused; setting a null frame leaves the last uv in place.
        if (!uv) uv = VwRect::get();
        // Example: a 256x128 graphic and region (64, 32, 32, 16) give uv x 0.25, y 0.25, width
        // (64+32)/256 = 0.375 and height (32+16)/128 = 0.375.
        double w = parent ? parent->width : 0, h = parent ? parent->height : 0;
        uv->x = value->x / w;
        uv->y = value->y / h;
        uv->width = (value->x + value->width) / w;
        uv->height = (value->y + value->height) / h;
    }
    return value;
}

// A quarter turn followed by a shift: along x by the stored height for 90, along y by the stored
// width for -90. Any other angle leaves the matrix as is.
void VwFrame::angleStep(VwMatrix& m) const {
    if (angle == 90) {
        m.rotateByPositive90();
        m.translate(frame_->height, 0);
    } else if (angle == -90) {
        m.rotateByNegative90();
        m.translate(0, frame_->width);
    }
}

// A turned frame stores width and height exchanged, so they are swapped back here.
void VwFrame::uprightSize(double& w, double& h) const {
    w = frame_->width;
    h = frame_->height;
    if (angle != 0) std::swap(w, h);
}

void VwFrame::checkRegion(const char* member) const {
    if (!frame_)
        throw runtime::Error(std::string("velder.graphics.frames.VwFrame.") + member + ": the frame has no region");
}

BitmapData* VwFrame::paintSource(const char* member) const {
    // An empty frame returns null before any check, so it paints without a region or a graphic.
    if (type == TYPE_EMPTY) return nullptr;
    checkRegion(member);
    const Ref<VwGraphic> graphic = parent.lock();
    if (!graphic || !graphic->bitmap())
        throw runtime::Error(std::string("velder.graphics.frames.VwFrame.") + member +
                             ": the frame has no graphic to paint from");
    return graphic->bitmap().get();
}

// Both matrices are built in the scratch matrix, so each is stored before the next is built. The
// blit one starts from bitmap space by subtracting the region's corner; the tile one starts from
// region space and is kept only while tiles are rendered.
void VwFrame::cacheFrameMatrix() {
    checkRegion("cacheFrameMatrix");
    prepareBlitMatrix(*matrix, true);
    store(blitMatrix, *matrix);
    if (VwG::renderTile) {
        prepareBlitMatrix(*matrix, false);
        store(tileMatrix, *matrix);
    }
}

VwMatrix& VwFrame::prepareBlitMatrix(VwMatrix& m, bool blit) {
    checkRegion("prepareBlitMatrix");
    m.identity();
    // Example: region at (64, 32), angle 0, offset (5, 3): bitmap pixel (64, 32) maps to (5, 3) in
    // the source.
    if (blit) m.translate(-frame_->x, -frame_->y);
    angleStep(m);
    m.translate(offset->x(), offset->y());
    return m;
}

VwMatrix& VwFrame::rotateAndFlip(VwMatrix& m, int32_t rotation, bool doFlipX, bool doFlipY) {
    // Sizes are truncated to ints and exchanged by a quarter turn, so flips mirror across the
    // turned size. Example: a 40x20 source turned 90 and flipped on x is mirrored, then moved
    // right by 20.
    int32_t w = runtime::toInt(sourceSize->x()), h = runtime::toInt(sourceSize->y());
    if (rotation != 0) std::swap(w, h);
    if (rotation == 90) {
        m.rotateByPositive90();
        m.translate(sourceSize->y(), 0);
    } else if (rotation == -90) {
        m.rotateByNegative90();
        m.translate(0, sourceSize->x());
    }
    if (doFlipX) {
        m.scale(-1, 1);
        m.translate(w, 0);
    }
    if (doFlipY) {
        m.scale(1, -1);
        m.translate(0, h);
    }
    return m;
}

VwMatrix& VwFrame::prepareMatrix(VwMatrix& m, int32_t rotation, bool wantFlipX, bool wantFlipY) {
    // Blit rendering does not use the tile matrix, so the identity is returned.
    if (VwG::renderBlit) {
        m.identity();
        return m;
    }
    load(m, tileMatrix);
    // A frame stored mirrored is drawn mirrored back when the caller asks for no flip.
    bool doFlipX = wantFlipX != flipX, doFlipY = wantFlipY != flipY;
    // With nothing to turn or mirror, the cached tile matrix is returned unchanged.
    if (rotation == 0 && !doFlipX && !doFlipY) return m;
    return rotateAndFlip(m, rotation, doFlipX, doFlipY);
}

// Callers pass flips already compared with the stored ones, as paintRotatedAndFlipped does.
VwMatrix& VwFrame::prepareTransformedBlitMatrix(VwMatrix& m, int32_t rotation, bool doFlipX, bool doFlipY) {
    load(m, blitMatrix);
    return rotateAndFlip(m, rotation, doFlipX, doFlipY);
}

VwMatrix& VwFrame::fillBlitMatrix(VwMatrix& m) {
    load(m, blitMatrix);
    return m;
}

Ref<VwFrame> VwFrame::takeTarget(Ref<VwFrame> target) const {
    // A new target takes the parent and angle but keeps its default flips; copyTo sets those.
    if (!target) return make<VwFrame>(parent.lock(), angle);
    target->parent = parent;
    target->angle = angle;
    // A reused target's old region goes back to the pool before it is cleared, so the target ends
    // with no region.
    if (target->frame()) {
        target->frame_->put();
        target->set_frame(nullptr);
    }
    return target;
}

void VwFrame::makeEmpty(VwFrame& target) const {
    target.type = TYPE_EMPTY;
    target.offset->set(0, 0);
    // An empty result still carries a (zero) rectangle, so that copying or measuring it later is safe.
    if (!target.frame_) target.set_frame(VwRect::get(0, 0, 0, 0));
}

// Turns the opposite way from angleStep: -90 rotates by +90 and shifts by the width. It maps two
// opposite corners, keeps their box and adds the region's corner. The scratch matrix is
// overwritten.
void VwFrame::mapToBitmap(VwRect& r) {
    double x1 = r.x, y1 = r.y, x2 = r.x + r.width, y2 = r.y + r.height;
    if (angle != 0) {
        matrix->identity();
        if (angle == -90) {
            matrix->rotateByPositive90();
            matrix->translate(frame_->width, 0);
        } else if (angle == 90) {
            matrix->rotateByNegative90();
            matrix->translate(0, frame_->height);
        }
        const VwMatrix& m = *matrix;
        double nx1 = m.a * x1 + m.c * y1 + m.tx, ny1 = m.b * x1 + m.d * y1 + m.ty;
        double nx2 = m.a * x2 + m.c * y2 + m.tx, ny2 = m.b * x2 + m.d * y2 + m.ty;
        x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    }
    r.x = std::min(x1, x2) + frame_->x;
    r.y = std::min(y1, y2) + frame_->y;
    r.width = std::max(x1, x2) - std::min(x1, x2);
    r.height = std::max(y1, y2) - std::min(y1, y2);
}

void VwFrame::intersectInto(VwFrame& target, const Ref<VwRect>& area, double dx, double dy, double offsetX,
                            double offsetY) {
    double w, h;
    uprightSize(w, h);
    Ref<VwRect> trimmed = VwRect::get(0, 0, w, h);
    // The area is shifted into region space for the intersection and shifted back afterwards, so
    // the caller's rectangle ends unchanged.
    area->x -= dx;
    area->y -= dy;
    Ref<VwRect> i = trimmed->intersection(area);
    trimmed->put();
    area->x += dx;
    area->y += dy;
    // With no overlap, the zeroed rectangle becomes the target's region and the target is empty.
    if (i->width == 0 || i->height == 0) {
        i->x = i->y = i->width = i->height = 0;
        target.set_frame(i);
        target.type = TYPE_EMPTY;
        target.offset->set(0, 0);
        return;
    }
    target.type = TYPE_REGULAR;
    // The offset is read before mapToBitmap changes i in place; the target then owns i as its
    // region.
    target.offset->set(i->x + offsetX, i->y + offsetY);
    mapToBitmap(*i);
    target.set_frame(i);
    target.cacheFrameMatrix();
}

Ref<VwFrame> VwFrame::subFrameTo(const Ref<VwRect>& area, Ref<VwFrame> target) {
    if (type != TYPE_EMPTY) checkRegion("subFrameTo");
    target = takeTarget(std::move(target));
    // The area becomes the new frame's whole source image.
    target->sourceSize->set(area->width, area->height);
    if (type == TYPE_EMPTY) {
        makeEmpty(*target);
        return target;
    }
    // Example: offset (10, 5), upright region 30x20, area (12, 0, 40, 40). The area shifts to (2,
    // -5) and meets the region at (2, 0, 28, 20). The target offset is (2+10-12, 0+5-0) = (0, 5)
    // in a 40x40 source.
    double ox = std::max(offset->x(), 0.0), oy = std::max(offset->y(), 0.0);
    intersectInto(*target, area, ox, oy, offset->x() - area->x, offset->y() - area->y);
    return target;
}

Ref<VwFrame> VwFrame::setBorderTo(const Ref<VwPoint>& border, Ref<VwFrame> target) {
    // The source is inset by the border on every side: a 32x32 source with border (2, 3) gives (2,
    // 3, 28, 26).
    Ref<VwRect> r =
        VwRect::get(border->x(), border->y(), sourceSize->x() - 2 * border->x(), sourceSize->y() - 2 * border->y());
    Ref<VwFrame> result = subFrameTo(r, std::move(target));
    // subFrameTo does not copy the name, so it is set here; the inset rectangle then returns to
    // the pool.
    result->name = name;
    r->put();
    return result;
}

Ref<VwFrame> VwFrame::clipTo(const Ref<VwRect>& area, Ref<VwFrame> target) {
    if (type != TYPE_EMPTY) checkRegion("clipTo");
    target = takeTarget(std::move(target));
    target->sourceSize->set(sourceSize->x(), sourceSize->y());
    target->name = name;
    if (type == TYPE_EMPTY) {
        makeEmpty(*target);
        return target;
    }
    // Source size and offsets stay in this frame's source space, so the clipped pixels keep their
    // place in the image.
    intersectInto(*target, area, offset->x(), offset->y(), offset->x(), offset->y());
    return target;
}

Ref<VwFrame> VwFrame::copyTo(Ref<VwFrame> target) {
    target = takeTarget(std::move(target));
    target->offset->set(offset->x(), offset->y());
    target->flipX = flipX;
    target->flipY = flipY;
    target->sourceSize->set(sourceSize->x(), sourceSize->y());
    // The target gets its own copy of the rectangle, never this frame's.
    target->set_frame(frame_ ? VwRect::get(frame_->x, frame_->y, frame_->width, frame_->height) : VwRect::get());
    target->type = type;
    target->name = name;
    // Recomputes the matrices for the copied values; this also requires the target to have a
    // region by now.
    target->cacheFrameMatrix();
    return target;
}

// Painting.

Ref<BitmapData> VwFrame::checkInputBitmap(Ref<BitmapData> bitmap, const Ref<Point>& point, int32_t rotation,
                                          bool mergeAlpha, bool disposeIfNotEqual) {
    int32_t w = runtime::toInt(sourceSize->x()), h = runtime::toInt(sourceSize->y());
    if (rotation != 0) std::swap(w, h);
    // With disposeIfNotEqual, the bitmap first goes through VwDestroyUtil::disposeIfNotEqual for
    // size w by h. A null result is replaced by a new transparent bitmap.
    if (bitmap && disposeIfNotEqual) bitmap = VwDestroyUtil::disposeIfNotEqual(bitmap, w, h);
    if (!bitmap) return make<BitmapData>(w, h, true, 0);
    // Without alpha merging, the w by h area at the point is cleared to transparent before
    // drawing.
    if (!mergeAlpha) {
        // A missing point clears at the origin rather than failing.
        rect->setTo(point ? point->x : 0, point ? point->y : 0, w, h);
        bitmap->fillRect(*rect, 0);
    }
    return bitmap;
}

// Only two opposite corners are mapped; the box is exact only while m turns by quarter turns,
// mirrors or moves.
void VwFrame::frameCornersUnder(const VwMatrix& m) {
    double x1 = frame_->x, y1 = frame_->y, x2 = frame_->x + frame_->width, y2 = frame_->y + frame_->height;
    double ax = m.a * x1 + m.c * y1 + m.tx, ay = m.b * x1 + m.d * y1 + m.ty;
    double bx = m.a * x2 + m.c * y2 + m.tx, by = m.b * x2 + m.d * y2 + m.ty;
    rect->setTo(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay));
}

// The result is the shared scratch rect, overwritten by the next paint or call.
Ref<Rectangle> VwFrame::getDrawFrameRect(const VwMatrix& m) {
    checkRegion("getDrawFrameRect");
    frameCornersUnder(m);
    return rect;
}

Ref<BitmapData> VwFrame::paint(Ref<BitmapData> bitmap, Ref<Point> point, bool mergeAlpha, bool disposeIfNotEqual) {
    BitmapData* source = paintSource("paint");  // before the bitmap is touched: a refusal changes nothing
    // A missing point means the origin, held in scratch point1.
    if (!point) {
        point = point1;
        point1->setTo(0, 0);
    }
    bitmap = checkInputBitmap(std::move(bitmap), point, 0, mergeAlpha, disposeIfNotEqual);
    // An empty frame leaves the bitmap cleared or new and draws nothing.
    if (type == TYPE_EMPTY) return bitmap;
    // An unturned frame copies pixels straight from its region to the offset plus point. A turned
    // frame draws through the blit matrix, clipped to the box its region lands in.
    if (angle == 0) {
        point2->setTo(offset->x() + point->x, offset->y() + point->y);
        rect->setTo(frame_->x, frame_->y, frame_->width, frame_->height);
        bitmap->copyPixels(*source, *rect, *point2, nullptr, nullptr, mergeAlpha);
    } else {
        fillBlitMatrix(*matrix);
        matrix->translate(point->x, point->y);
        frameCornersUnder(*matrix);
        bitmap->draw(*source, matrix.get(), nullptr, std::nullopt, rect.get(), false);
    }
    return bitmap;
}

Ref<BitmapData> VwFrame::paintRotatedAndFlipped(Ref<BitmapData> bitmap, Ref<Point> point, int32_t rotation,
                                                bool wantFlipX, bool wantFlipY, bool mergeAlpha,
                                                bool disposeIfNotEqual) {
    // An empty frame with no turn has nothing to mirror, so paint gives the same result.
    if (type == TYPE_EMPTY && rotation == 0)
        return paint(std::move(bitmap), std::move(point), mergeAlpha, disposeIfNotEqual);
    BitmapData* source = paintSource("paintRotatedAndFlipped");
    // A missing point means the origin, held in scratch point2.
    if (!point) {
        point = point2;
        point2->setTo(0, 0);
    }
    bitmap = checkInputBitmap(std::move(bitmap), point, rotation, mergeAlpha, disposeIfNotEqual);
    if (type == TYPE_EMPTY) return bitmap;
    prepareTransformedBlitMatrix(*matrix, rotation, wantFlipX != flipX, wantFlipY != flipY);
    matrix->translate(point->x, point->y);
    frameCornersUnder(*matrix);
    bitmap->draw(*source, matrix.get(), nullptr, std::nullopt, rect.get(), false);
    return bitmap;
}

// Sorting.

int32_t VwFrame::sortByName(const Ref<VwFrame>& frame1, const Ref<VwFrame>& frame2, int32_t prefixLength,
                            int32_t postfixLength) {
    // The difference of the two numbers through runtime::wrapSub; a negative result puts frame1
    // first.
    return runtime::wrapSub(numberInName(*frame1, prefixLength, postfixLength),
                            numberInName(*frame2, prefixLength, postfixLength));
}

void VwFrame::sort(std::vector<Ref<VwFrame>>& frames, int32_t prefixLength, int32_t postfixLength) {
    // stable_sort keeps frames with equal numbers in their given order.
    std::stable_sort(frames.begin(), frames.end(), [&](const Ref<VwFrame>& a, const Ref<VwFrame>& b) {
        return sortByName(a, b, prefixLength, postfixLength) < 0;
    });
}

// Pooled points and rectangles go back to the pool. Emptying both matrix lists makes later loads
// give the identity.
void VwFrame::destroy() {
    name.reset();
    parent = nullptr;
    sourceSize = VwDestroyUtil::put(sourceSize);
    offset = VwDestroyUtil::put(offset);
    if (frame_) frame_->put();
    set_frame(nullptr);
    uv = VwDestroyUtil::put(uv);
    blitMatrix.clear();
    tileMatrix.clear();
}

std::string VwFrame::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("name", runtime::toDynamic(name))});
}

RUNTIME_DEFINE_CLASS(VwFrame) {
    return runtime::ClassBuilder<Self>("velder.graphics.frames.VwFrame", &runtime::Object::staticClass())
        .constructor<Ref<VwGraphic>, int32_t, bool, bool>()
        .field(RT(point1))
        .field(RT(point2))
        .field(RT(rect))
        .field(RT(matrix))
        .field(RT(name))
        .property(RT_PROP(frame))
        .field(RT(uv))
        .field(RT(parent))
        .field(RT(angle))
        .field(RT(flipX))
        .field(RT(flipY))
        .field(RT(sourceSize))
        .field(RT(offset))
        .field(RT(type))
        .field(RT(tileMatrix))
        .field(RT(blitMatrix))
        .method(RT(cacheFrameMatrix))
        .method(RT(subFrameTo))
        .method(RT(setBorderTo))
        .method(RT(clipTo))
        .method(RT(copyTo))
        .method(RT(checkInputBitmap))
        .method(RT(paint))
        .method(RT(paintRotatedAndFlipped))
        .method(RT(destroy))
        .staticFunction(RT(sortByName));
}

}  // namespace velder
