/*
 * Answers two pixel-level hit questions, whether two sprites' frames overlap on opaque pixels as
 * seen through a camera and whether a world point lands on an opaque pixel of a sprite, and builds
 * four tileblock walls around a camera. pixelPerfectCheck finds each sprite's screen rectangle, or
 * the square its frame sweeps when either sprite is rotated, intersects the two, and samples alpha
 * only inside that overlap. The static scratch vectors, matrices and rectangles are overwritten by
 * every call. Rotated frames are drawn into bitmaps borrowed from VwBitmapDataPool and handed back
 * before the function returns.
 */
#include "velder/objectUtil/VwCollision.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/Number.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwVector.h"
#include "velder/tile/VwTileblock.h"
#include "velder/util/VwBitmapDataPool.h"

namespace velder {

using platform::BitmapData;
using runtime::make;
using runtime::Ref;

Ref<VwVector> VwCollision::pointA = make<VwVector>();
Ref<VwVector> VwCollision::pointB = make<VwVector>();
Ref<VwVector> VwCollision::centerA = make<VwVector>();
Ref<VwVector> VwCollision::centerB = make<VwVector>();
Ref<VwMatrix> VwCollision::matrixA = make<VwMatrix>();
Ref<VwMatrix> VwCollision::matrixB = make<VwMatrix>();
Ref<VwMatrix> VwCollision::testMatrix = make<VwMatrix>();
Ref<VwRect> VwCollision::boundsA = make<VwRect>();
Ref<VwRect> VwCollision::boundsB = make<VwRect>();
Ref<VwRect> VwCollision::intersect = make<VwRect>();
Ref<platform::Rectangle> VwCollision::flashRect = make<platform::Rectangle>();

namespace {

// The frame's top-left corner on the camera's screen, in whole scroll steps.
void screenPosition(const VwSprite& s, const VwCamera& camera, VwPoint& point) {
    // Scroll is scaled by the sprite's scrollFactor and passed through runtime::toInt before the
    // offset is subtracted: x 100, scrollFactor 0.5, scroll 30 and offset 2 give 100 - 15 - 2 =
    // 83.
    point.set_x(s.x() - runtime::toInt(s.scrollFactor->x() * camera.scroll->x()) - s.offset->x());
    point.set_y(s.y() - runtime::toInt(s.scrollFactor->y() * camera.scroll->y()) - s.offset->y());
}

// The square that the frame sweeps when it turns about its origin: centred on the origin's
// screen position, with the distance to the farthest frame corner as half its side. (The
// origin's own distance from the corner would lose pixels of an off-centre or (0, 0) origin.)
void rotatedBox(const VwSprite& s, const VwPoint& position, VwPoint& center, VwRect& box) {
    center.set(s.origin->x(), s.origin->y());
    // The farthest corner on each axis sets the radius: a 40x20 frame with origin (10, 10) gives
    // farX 30, farY 10 and len about 31.6, so the box is about 63.2 on each side.
    const double farX = std::max(center.x(), s.frameWidth - center.x());
    const double farY = std::max(center.y(), s.frameHeight - center.y());
    const double len = std::sqrt(farX * farX + farY * farY);
    box.set(center.x() + position.x() - len, center.y() + position.y() - len, 2 * len, 2 * len);
}

// The sprite's frame turned about its origin into a cleared scratch bitmap the size of its box.
Ref<BitmapData> drawRotated(const VwSprite& s, const VwRect& box, VwMatrix& matrix) {
    // The origin is moved to (0, 0), turned by the angle in radians and moved to the box centre.
    // The box is centred on the origin's screen position, so the origin lands at the scratch
    // bitmap's centre and box coordinates line up with the scratch pixels.
    matrix.identity();
    matrix.translate(-s.origin->x(), -s.origin->y());
    matrix.rotate(s.angle() * M_PI / 180);
    matrix.translate(box.width * 0.5, box.height * 0.5);
    Ref<BitmapData> scratch = VwBitmapDataPool::get(static_cast<int32_t>(std::floor(box.width)),
                                                    static_cast<int32_t>(std::floor(box.height)), true, VwColor(0));
    scratch->draw(*s.framePixels, &matrix);
    return scratch;
}

// Alpha is the top byte of the 32-bit ARGB pixel.
int32_t alphaAt(const BitmapData& bitmap, int32_t x, int32_t y) { return (bitmap.getPixel32(x, y) >> 24) & 0xFF; }

}  // namespace

bool VwCollision::pixelPerfectCheck(Ref<VwSprite> contact, Ref<VwSprite> target, int32_t alphaTolerance,
                                    Ref<VwCamera> camera) {
    // A null camera falls back to VwG::camera.reach().
    if (!camera) camera = VwG::camera.reach();
    // If either sprite is turned, both use their swept squares, so the two boxes and bitmaps share
    // one coordinate scheme.
    const bool rotated = contact->angle() != 0 || target->angle() != 0;
    screenPosition(*contact, *camera, *pointA);
    screenPosition(*target, *camera, *pointB);
    if (rotated) {
        rotatedBox(*contact, *pointA, *centerA, *boundsA);
        rotatedBox(*target, *pointB, *centerB, *boundsB);
    } else {
        boundsA->set(pointA->x(), pointA->y(), contact->frameWidth, contact->frameHeight);
        boundsB->set(pointB->x(), pointB->y(), target->frameWidth, target->frameHeight);
    }
    intersect->set(0, 0, 0, 0);
    boundsA->intersection(boundsB, intersect);
    // The sampling below works in whole pixels, so an overlap under one pixel on either axis
    // counts as a miss.
    if (intersect->width < 1 || intersect->height < 1) return false;

    matrixA->identity();
    // Each matrix holds minus the overlap's offset inside that sprite's box; the later boundsA and
    // boundsB read it back negated as the overlap's top-left in that sprite's bitmap. Example:
    // boundsA.x 50 and intersect.x 70 give tx -20, so column 20.
    matrixA->translate(-(intersect->x - boundsA->x), -(intersect->y - boundsA->y));
    matrixB->identity();
    matrixB->translate(-(intersect->x - boundsB->x), -(intersect->y - boundsB->y));
    // The frames are redrawn before their framePixels are read.
    contact->drawFrame();
    target->drawFrame();
    Ref<BitmapData> testA = contact->framePixels, testB = target->framePixels;
    if (!testA || !testB) return false;  // a sprite without a frame has no pixels
    const int32_t overlapWidth = runtime::toInt(intersect->width);
    const int32_t overlapHeight = runtime::toInt(intersect->height);
    if (rotated) {
        // Both draws reuse testMatrix one after the other; each call resets it to identity first.
        testA = drawRotated(*contact, *boundsA, *testMatrix);
        testB = drawRotated(*target, *boundsB, *testMatrix);
    }
    // boundsA and boundsB are reused here as the source rectangles inside testA and testB.
    boundsA->set(runtime::toInt(-matrixA->tx), runtime::toInt(-matrixA->ty), overlapWidth, overlapHeight);
    boundsB->set(runtime::toInt(-matrixB->tx), runtime::toInt(-matrixB->ty), overlapWidth, overlapHeight);
    flashRect->setTo(boundsA->x, boundsA->y, overlapWidth, overlapHeight);

    // Every second pixel first, then the ones between: a hit in a solid area shows up early.
    bool hit = false;
    const int32_t ax = runtime::toInt(boundsA->x), ay = runtime::toInt(boundsA->y);
    const int32_t bx = runtime::toInt(boundsB->x), by = runtime::toInt(boundsB->y);
    // The pixel count is taken in 64 bits so width times height cannot overflow int32.
    const int64_t n = static_cast<int64_t>(overlapWidth) * overlapHeight;
    for (int64_t start = 0; start < 2 && !hit; ++start) {
        for (int64_t k = start; k < n; k += 2) {
            // k walks the overlap row by row: with width 3, k = 4 is row 1, column 1.
            const int32_t row = static_cast<int32_t>(k / overlapWidth), col = static_cast<int32_t>(k % overlapWidth);
            // Both frames must reach the tolerance at the same spot; the default of 1 accepts any
            // alpha above zero.
            if (alphaAt(*testA, ax + col, ay + row) >= alphaTolerance &&
                alphaAt(*testB, bx + col, by + row) >= alphaTolerance) {
                hit = true;
                break;
            }
        }
    }
    // Only the scratch bitmaps go back to the pool; unrotated tests read the sprites' own
    // framePixels.
    if (rotated) {
        VwBitmapDataPool::put(testA);
        VwBitmapDataPool::put(testB);
    }
    return hit;
}

bool VwCollision::pixelPerfectPointCheck(int32_t pointX, int32_t pointY, Ref<VwSprite> target, int32_t alphaTolerance) {
    if (!VwMath::pointInCoordinates(pointX, pointY, std::floor(target->x()), std::floor(target->y()),
                                    runtime::toInt(target->get_width()), runtime::toInt(target->get_height())))
        return false;
    // Only while VwG::renderTile is set is the frame redrawn and, further down, the sprite's alpha
    // applied; otherwise framePixels is read as it stands.
    if (VwG::renderTile) target->drawFrame();
    const Ref<BitmapData>& pixels = target->framePixels;
    // The pixel offset is measured from the sprite's position: point (105, 42) on a sprite at
    // (100.5, 40) reads pixel (4, 2).
    const int32_t px = runtime::toInt(std::floor(pointX - target->x()));
    const int32_t py = runtime::toInt(std::floor(pointY - target->y()));
    // The hit box includes its right and bottom edges; the pixels there lie past the frame.
    if (!pixels || px < 0 || py < 0 || px >= pixels->get_width() || py >= pixels->get_height()) return false;
    int32_t alpha = alphaAt(*pixels, px, py);
    // Example: a pixel alpha of 200 on a sprite at alpha 0.5 becomes 100, which misses a tolerance
    // of 128.
    if (VwG::renderTile) alpha = runtime::toInt(alpha * target->alpha());
    return alpha >= alphaTolerance;
}

Ref<VwGroup> VwCollision::createCameraWall(Ref<VwCamera> camera, bool placeOutside, int32_t thickness,
                                           bool adjustWorldBounds) {
    // Inside walls for a camera at (0, 0) sized 320x240 with thickness 16: left (0, 16, 16, 208),
    // right (304, 16, 16, 208), top (0, 0, 320, 16), bottom (0, 224, 320, 16).
    const double t = thickness, cx = camera->x(), cy = camera->y();
    const double cw = camera->width(), ch = camera->height();
    struct Wall {
        double x, y, width, height;
    };
    // Left, right, top, bottom.
    const std::array<Wall, 4> outside{{{cx - t, cy + t, t, ch - 2 * t},
                                       {cx + cw, cy + t, t, ch - 2 * t},
                                       {cx - t, cy - t, cw + 2 * t, t},
                                       {cx - t, cy + ch, cw + 2 * t, t}}};
    const std::array<Wall, 4> inside{
        {{cx, cy + t, t, ch - 2 * t}, {cx + cw - t, cy + t, t, ch - 2 * t}, {cx, cy, cw, t}, {cx, cy + ch - t, cw, t}}};
    auto group = make<VwGroup>();
    // Positions are floored and sizes passed through runtime::toInt before each block is built.
    for (const Wall& w : placeOutside ? outside : inside)
        group->add(make<VwTileblock>(runtime::toInt(std::floor(w.x)), runtime::toInt(std::floor(w.y)),
                                     runtime::toInt(w.width), runtime::toInt(w.height)));
    // Outside, the world bounds take the walls' outer edge; inside, they take the camera's
    // rectangle.
    if (adjustWorldBounds) {
        if (placeOutside)
            VwG::worldBounds->set(cx - t, cy - t, cw + 2 * t, ch + 2 * t);
        else
            VwG::worldBounds->set(cx, cy, cw, ch);
    }
    return group;
}

RUNTIME_DEFINE_CLASS(VwCollision) {
    return runtime::ClassBuilder<Self>("velder.util.VwCollision", &runtime::Object::staticClass())
        .staticField(RT(pointA))
        .staticField(RT(pointB))
        .staticField(RT(centerA))
        .staticField(RT(centerB))
        .staticField(RT(matrixA))
        .staticField(RT(matrixB))
        .staticField(RT(testMatrix))
        .staticField(RT(boundsA))
        .staticField(RT(boundsB))
        .staticField(RT(intersect))
        .staticField(RT(flashRect))
        .staticFunction(RT(pixelPerfectCheck), {runtime::Dynamic(), runtime::Dynamic(), 1})
        .staticFunction(RT(pixelPerfectPointCheck), {runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(), 1})
        .staticFunction(RT(createCameraWall), {runtime::Dynamic(), true});
}

}  // namespace velder
