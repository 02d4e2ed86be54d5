/*
 * Shows one frame of a frames collection on each camera that sees it, placed by offset, turned and
 * scaled about its origin, flipped and tinted by a colour transform. Every loader ends in
 * set_frames, which counts the collection's graphic through set_graphic, picks the first frame,
 * sizes the hitbox and origin from it and clears the clip rectangle, so a baked rotation angle
 * must be set after that call. The animation controller is made lazily by get_animation while
 * hasAnimation_ holds, and the shown frame index comes from it when it exists. The dirty flag,
 * raised by frame, flip and colour changes, tells updateFramePixels, reached from draw through
 * calcFrame, to repaint framePixels.
 */
#include "velder/VwSprite.h"

#include <cmath>
#include <numbers>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwBitmapDataUtil.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwMath.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/VwColorTransformUtil.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using platform::BitmapData;
using runtime::make;
using runtime::Ref;

// The size starts at 0, and the frame's size replaces it once a graphic loads. A non-null source
// is only kept here; init loads it after the position and size setters have run, and a null source
// leaves nothing to load.
VwSprite::VwSprite(double x, double y, runtime::Dynamic simpleGraphic) : VwObject(x, y, 0, 0) {
    if (!simpleGraphic.isNull()) simpleGraphic_ = std::make_unique<runtime::Dynamic>(std::move(simpleGraphic));
}

// Unlike destroy, this releases only the controller's back pointer and the graphic's use count.
VwSprite::~VwSprite() {
    if (animation_) animation_->_sprite = nullptr;  // the controller may be held elsewhere
    // As destroy would, so that a graphic nothing else uses leaves the cache. A graphic that the
    // cache no longer holds under its key (the engine was shut down or renewed) is left alone.
    if (graphic_ && VwG::bitmap && (!graphic_->key || VwG::bitmap->get(*graphic_->key) == graphic_))
        graphic_->set_useCount(graphic_->get_useCount() - 1);
}

// useFramePixels is fixed before the load, so the set_frame calls inside loadGraphic already see
// the final mode. The stored source is dropped afterwards, whether or not it loaded.
void VwSprite::init() {
    VwObject::init();
    set_useFramePixels(VwG::renderBlit);
    if (simpleGraphic_) loadGraphic(*simpleGraphic_);
    simpleGraphic_ = nullptr;
}

// set_animation(nullptr) detaches any earlier controller, and hasAnimation_ lets get_animation
// make a fresh one on demand.
void VwSprite::initVars() {
    VwObject::initVars();
    set_animation(nullptr);
    hasAnimation_ = true;
    offset->set(0, 0);
    origin->set(0, 0);
    scale->set(1, 1);
}

// The controller goes first, and hasAnimation_ turns false, so set_frames(nullptr) finds no
// animations to destroy and get_animation makes none afterwards. set_frames(nullptr) already
// releases the graphic, so the set_graphic(nullptr) after it finds nothing to count down.
void VwSprite::destroy() {
    VwObject::destroy();
    animation_ = VwDestroyUtil::destroy(animation_);
    hasAnimation_ = false;
    // The points, rectangle and colour transform are parts of the sprite and go with it.
    framePixels = VwDestroyUtil::dispose(framePixels);
    set_blend(std::nullopt);
    set_frames(nullptr);
    set_graphic(nullptr);
    _frame = VwDestroyUtil::destroy(_frame);
    _frameGraphic = VwDestroyUtil::destroy(_frameGraphic);
    shader = nullptr;
}

// The animation ticks after the motion. updateAnimation never creates a controller: a sprite that
// never asked for one skips it.
void VwSprite::update(double elapsed) {
    VwObject::update(elapsed);
    updateAnimation(elapsed);
}

void VwSprite::updateAnimation(double elapsed) {
    if (animation_ && animation_->animating()) animation_->update(elapsed);
}

// The index is read before the controller exists, so the new controller starts on the frame
// already shown: 0 when frames are loaded, -1 when none are. After destroy hasAnimation_ is false
// and this returns null.
const Ref<VwAnimationController>& VwSprite::get_animation() {
    if (!animation_ && hasAnimation_) {
        const int32_t shown = animationFrameIndex();
        animation_ = make<VwAnimationController>(this);
        animation_->frameIndex_ = shown;
    }
    return animation_;
}

// The old controller loses its back pointer only if it still points at this sprite. The new one is
// stored as given; its sprite pointer is not set here.
const Ref<VwAnimationController>& VwSprite::set_animation(const Ref<VwAnimationController>& value) {
    if (animation_ && animation_->_sprite == this) animation_->_sprite = nullptr;
    return animation_ = value;
}

// A sprite that never made its controller shows the first frame of its frames.
int32_t VwSprite::animationFrameIndex() const {
    if (animation_) return animation_->frameIndex();
    return frames_ && numFrames > 0 ? 0 : -1;
}

// The copy takes frames, baked rotation, antialiasing, animations and clip rectangle from this
// sprite, but not its position, scale or colour.
Ref<VwSprite> VwSprite::clone() {
    auto copy = make<VwSprite>();
    copy->loadGraphicFromSprite(Ref<VwSprite>(this));
    return copy;
}

// Loading.

VwSprite* VwSprite::loadGraphicFromSprite(const Ref<VwSprite>& sprite) {
    // set_frames sets bakedRotationAngle to 0, so the source's angle is copied after it. A
    // prerotated source also lends its hitbox size, centred in the larger cell without moving the
    // position.
    set_frames(sprite->frames_);
    bakedRotationAngle = sprite->bakedRotationAngle;
    if (bakedRotationAngle > 0) {
        set_width(sprite->get_width());
        set_height(sprite->get_height());
        centerOffsets(false);
    }
    antialiasing_ = sprite->antialiasing_;
    // A controller is made only when one side already has one; get_animation then creates the
    // missing side before copying.
    if (sprite->animation_ || animation_) get_animation()->copyFrom(sprite->get_animation());
    set_clipRect(sprite->clipRect_);
    return this;
}

// Example: animated, width and height 0, on a 128x32 image: width becomes 32 (the image height),
// height becomes 32 too, giving 32x32 tiles. Not animated with zeros, the whole image is one
// frame. A failed add leaves the frames as they were.
VwSprite* VwSprite::loadGraphic(const runtime::Dynamic& source, bool animated, int32_t width, int32_t height,
                                bool unique, const std::optional<std::string>& key) {
    auto graph = VwG::bitmap->add(source, unique, key);
    if (!graph) return this;
    // Only exactly 0 means missing; a negative size is kept, a larger one clamped to the image.
    if (width == 0) width = animated ? graph->height : graph->width;
    width = std::min(width, graph->width);
    if (height == 0) height = animated ? width : graph->height;
    height = std::min(height, graph->height);
    if (animated)
        set_frames(VwTileFrames::fromGraphic(graph, VwPoint::get(width, height)));
    else
        set_frames(graph->get_imageFrame());
    return this;
}

// The cache key joins the brush's key, the frame index when one is cut out, the rotation count and
// autoBuffer, so an identical request reuses the generated sheet. A negative frameIndex uses the
// whole image as the brush.
VwSprite* VwSprite::loadRotatedGraphic(const runtime::Dynamic& source, int32_t rotations, int32_t frameIndex,
                                       bool antiAliasing, bool autoBuffer, const std::optional<std::string>& key) {
    auto brushGraphic = VwG::bitmap->add(source, false, key);
    if (!brushGraphic || !brushGraphic->bitmap()) return this;
    Ref<BitmapData> brush = brushGraphic->bitmap();
    std::string keyText = brushGraphic->key.value_or("null");
    if (frameIndex >= 0) {
        // One row of square frames as high as the image. A source narrower than it is high
        // holds no whole frame; it counts as one frame (its missing part transparent).
        const int32_t size = brush->get_height();
        // Example: a 64x16 brush with frameIndex 5: size 16, count 4, the index wraps to 1 and
        // pixels 16 to 31 are copied.
        const int32_t count = std::max(size > 0 ? brush->get_width() / size : 0, 1);
        if (count <= frameIndex) frameIndex %= count;
        keyText.append(":").append(std::to_string(frameIndex));
        auto square = make<BitmapData>(size, size, true, 0);
        square->copyPixels(*brush, platform::Rectangle(size * frameIndex, 0, size, size), platform::Point(0, 0));
        brush = square;
    }
    keyText.append(":").append(std::to_string(rotations)).append(autoBuffer ? ":true" : ":false");
    auto sheet = VwG::bitmap->get(keyText);
    if (!sheet) {
        sheet = VwGraphic::fromBitmapData(
            VwBitmapDataUtil::generateRotations(brush, rotations, antiAliasing, autoBuffer), false, keyText);
    }
    // Each sheet cell holds the brush's larger side; autoBuffer widens it by half so turned
    // corners fit, e.g. 16 becomes 24.
    int32_t cell = std::max(brush->get_height(), brush->get_width());
    if (autoBuffer) cell = runtime::toInt(cell * 1.5);
    set_frames(VwTileFrames::fromGraphic(sheet, VwPoint::get(cell, cell)));
    // The hitbox keeps the brush's size, centred in the larger cell: a 16-pixel brush in a
    // 24-pixel cell gets offset 4.
    if (autoBuffer) {
        set_width(brush->get_width());
        set_height(brush->get_height());
        centerOffsets(false);
    }
    // The sheet holds at least one turn, whatever was asked.
    bakedRotationAngle = 360.0 / std::max(rotations, 1);
    // The controller is made here if it was missing, then set up for the prerotated sheet.
    get_animation()->createPrerotated();
    return this;
}

VwSprite* VwSprite::loadRotatedFrame(const Ref<VwFrame>& source, int32_t rotations, bool antiAliasing,
                                     bool autoBuffer) {
    // The painted frame is cached under its parent's key plus the frame's name, or plus its
    // rectangle when it has no name, so repeated calls paint it only once.
    std::string key = source->parent && source->parent->key ? *source->parent->key : "null";
    key += ":";
    if (source->name) {
        key += *source->name;
    } else {
        const VwRect& r = *source->frame();
        key += VwStringUtil::getDebugString({LabelValuePair::weak("x", r.x), LabelValuePair::weak("y", r.y),
                                             LabelValuePair::weak("w", r.width), LabelValuePair::weak("h", r.height)});
    }
    auto graph = VwG::bitmap->get(key);
    if (!graph) graph = VwGraphic::fromBitmapData(source->paint(), false, key);
    // Index -1 makes the whole painted frame the brush.
    return loadRotatedGraphic(runtime::Dynamic(Ref<runtime::Object>(graph)), rotations, -1, antiAliasing, autoBuffer);
}

VwSprite* VwSprite::makeGraphic(int32_t width, int32_t height, VwColor color, bool unique,
                                const std::optional<std::string>& key) {
    // A null graphic leaves the current frames in place.
    auto graph = VwG::bitmap->create(width, height, color, unique, key);
    if (graph) set_frames(graph->get_imageFrame());
    return this;
}

// Without saveAnimations this is a plain set_frames, which destroys the controller's animations.
VwSprite* VwSprite::setFrames(const Ref<VwFramesCollection>& value, bool saveAnimations) {
    if (!saveAnimations) {
        set_frames(value);
        return this;
    }
    // The animations survive the new frames, and the current one goes on where it was.
    const int32_t savedIndex = animationFrameIndex();
    std::shared_ptr<VwAnimationController::AnimationMap> animations;
    bool reversed = false;
    int32_t curFrame = 0;
    std::optional<std::string> name;
    if (animation_) {
        animations = animation_->_animations;
        if (const auto& current = animation_->_curAnim) {
            reversed = current->reversed;
            curFrame = current->curFrame();
            name = current->name;
        }
        // set_frames destroys the controller's animations; taking the map out first keeps it alive
        // for restoring below.
        animation_->_animations = nullptr;  // nothing for set_frames to destroy
    }
    set_frames(value);
    // The frame shown before the swap is looked up in the new collection by its index.
    set_frame(frames_ ? frames_->getByIndex(savedIndex) : nullptr);
    if (!animation_) return this;
    animation_->_animations = animations;
    // The saved animation resumes at its frame and direction, without forcing a restart.
    if (name) animation_->play(name, false, reversed, curFrame);
    return this;
}

// Size and placement.

void VwSprite::resetHelpers() {
    // The order matters: the hitbox and origin are derived from the frame size that resetFrameSize
    // reads first.
    resetFrameSize();
    resetSizeFromFrame();
    centerOrigin();
}

void VwSprite::resetFrameSize() {
    if (frame_) {
        // The untrimmed source size counts, not the trimmed rectangle, and it is converted to
        // whole pixels.
        frameWidth = runtime::toInt(frame_->sourceSize->x());
        frameHeight = runtime::toInt(frame_->sourceSize->y());
    }
    resetSize();
}

// _flashRect is the area that updateFramePixels colour-transforms.
void VwSprite::resetSize() { _flashRect->setTo(0, 0, frameWidth, frameHeight); }

void VwSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void VwSprite::resetFrame() { set_frame(Ref<VwFrame>(frame_)); }

// Example: a 32x32 frame at scale 2 gets a 64x64 hitbox and offset -16, so the hitbox covers the
// graphic scaled about its centred origin. A negative scale counts by its size.
void VwSprite::updateHitbox() {
    set_width(std::abs(scale->x()) * frameWidth);
    set_height(std::abs(scale->y()) * frameHeight);
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

// Example: frame 32 wide, hitbox 16: offset 8. With adjustPosition x grows by 8 as well, so the
// drawn graphic (at x minus offset) stays put while the hitbox moves to its middle.
void VwSprite::centerOffsets(bool adjustPosition) {
    offset->set_x((frameWidth - get_width()) * 0.5);
    offset->set_y((frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x_ + offset->x());
        set_y(y_ + offset->y());
    }
}

void VwSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

// A side at 0 or below follows the other's scale: frame 32x16 with width 64, height 0 gives scale
// (2, 2). Only the scale changes; updateHitbox resizes the hitbox afterwards.
void VwSprite::setGraphicSize(int32_t width, int32_t height) {
    if (width <= 0 && height <= 0) return;
    // Without a frame there is nothing to scale from; an infinite scale would only hide the sprite.
    if (frameWidth <= 0 || frameHeight <= 0) return;
    const double newScaleX = static_cast<double>(width) / frameWidth;
    const double newScaleY = static_cast<double>(height) / frameHeight;
    scale->set(newScaleX, newScaleY);
    if (width <= 0)
        scale->set_x(newScaleY);
    else if (height <= 0)
        scale->set_y(newScaleX);
}

// Uses the frame size, not the hitbox, and ignores offset and scale.
Ref<VwPoint> VwSprite::getGraphicMidpoint(Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    point->set(x_ + frameWidth * 0.5, y_ + frameHeight * 0.5);
    return point;
}

// set_facing applies the pair later; a second call for the same direction replaces the first.
void VwSprite::setFacingFlip(int32_t direction, bool newFlipX, bool newFlipY) {
    _facingFlip[direction] = {newFlipX, newFlipY};
}

// Pixels.

void VwSprite::stamp(const Ref<VwSprite>& brush, int32_t stampX, int32_t stampY) {
    // drawFrame forces the brush's framePixels up to date before they are read.
    brush->drawFrame();
    // A destroyed graphic has no bitmap left to draw to or from.
    if (!graphic_ || !graphic_->bitmap() || !brush->graphic_ || !brush->framePixels)
        throw runtime::Error("Cannot stamp to or from a VwSprite with no graphics.");
    const BitmapData& source = *brush->framePixels;
    // The stamp lands inside this sprite's current frame, at its place in the shared bitmap.
    const double frameX = frame_ ? frame_->frame()->x : 0, frameY = frame_ ? frame_->frame()->y : 0;
    // The choice rests on this sprite's render state; the plain path copies the brush's pixels
    // unscaled and unturned, merging alpha.
    if (isSimpleRenderBlit()) {
        const platform::Rectangle whole(0, 0, source.get_width(), source.get_height());
        graphic_->bitmap()->copyPixels(source, whole, platform::Point(stampX + frameX, stampY + frameY), nullptr,
                                       nullptr, true);
        return;
    }
    // The brush turns about its own origin: the origin is moved to 0, the brush scaled and
    // rotated, then moved to the stamp point plus the origin.
    VwMatrix matrix;
    matrix.translate(-brush->origin->x(), -brush->origin->y());
    matrix.scale(brush->scale->x(), brush->scale->y());
    if (brush->angle_ != 0) matrix.rotate(brush->angle_ * std::numbers::pi / 180);
    matrix.translate(stampX + frameX + brush->origin->x(), stampY + frameY + brush->origin->y());
    graphic_->bitmap()->draw(*brush->framePixels, &matrix, nullptr, brush->blend_, nullptr, brush->antialiasing_);
}

std::optional<std::vector<Ref<VwPoint>>> VwSprite::replaceColor(VwColor oldColor, VwColor newColor,
                                                                bool fetchPositions) {
    // Without a bitmap there is nothing to search, so null comes back.
    if (!graphic_ || !graphic_->bitmap()) return std::nullopt;
    auto positions = VwBitmapDataUtil::replaceColor(graphic_->bitmap(), oldColor.value, newColor.value, fetchPositions);
    // The frame is repainted only when the utility returned a value.
    if (positions) dirty = true;
    return positions;
}

// The point is in world coordinates; it and the sprite's drawn corner (screen position minus
// offset) are both brought into screen space before comparing.
bool VwSprite::pixelsOverlapPoint(const Ref<VwPoint>& point, int32_t mask, Ref<VwCamera> camera) {
    if (!camera) camera = VwG::camera.reach();
    getScreenPosition(_point, camera)->subtractPoint(offset);
    const double px = (point->x() - camera->scroll->x()) - _point->x();
    const double py = (point->y() - camera->scroll->y()) - _point->y();
    point->putWeak();
    if (px < 0 || px > frameWidth || py < 0 || py > frameHeight) return false;
    auto pixels = updateFramePixels();
    if (!pixels) return false;
    const uint32_t argb = pixels->getPixel32(runtime::toInt(px), runtime::toInt(py));
    // The pixel's alpha byte is weighed by the sprite's alpha: with the default mask 0xFF and
    // alpha 0.5, even an opaque pixel gives 127.5 and does not count.
    return ((argb >> 24) & 0xFF) * alpha_ >= mask;
}

// Drawing.

void VwSprite::loadDefaultGraphic() { loadGraphic(DEFAULT_GRAPHIC); }

// A frame counts only while its parent graphic still holds a bitmap.
bool VwSprite::hasDrawableFrame() const {
    const VwFrame* shown = drawnFrame().get();
    return shown && shown->parent && shown->parent->bitmap();
}

void VwSprite::draw() {
    checkEmptyFrame();
    const VwFrame* shown = drawnFrame().get();
    if (!shown || alpha_ == 0 || shown->type == VwFrame::TYPE_EMPTY) return;
    // A frame whose graphic was destroyed has no pixels to show.
    if (!hasDrawableFrame()) return;
    // Stale pixels are rebuilt once per draw, before any camera reads them.
    if (dirty) calcFrame(useFramePixels_);
    const VwCameraListRef& cameras = get_cameras();
    for (size_t i = 0; cameras && i < cameras->size(); ++i) {
        const Ref<VwCamera>& camera = (*cameras)[i];
        // Each camera draws independently; hidden, dead or non-seeing cameras are skipped.
        if (!camera || !camera->visible() || !camera->exists() || !isOnScreen(camera)) continue;
        drawComplex(camera);
    }
}

// Builds what the camera draws on the spot: the screen position, the frame's matrix with the
// sprite's origin, scale and angle, and the colour transform when it changes anything.
void VwSprite::drawComplex(const Ref<VwCamera>& camera) {
    const Ref<VwFrame>& shown = drawnFrame();
    auto [screenX, screenY] = screenPosition(*camera);
    screenX -= offset->x();
    screenY -= offset->y();
    VwMatrix matrix;
    shown->prepareMatrix(matrix, 0, checkFlipX(), checkFlipY());
    // Unscaled and unturned, the origin moves the frame there and back: it is not read.
    const bool turned = bakedRotationAngle <= 0 && angle_ != 0;
    if (turned || scale->x() != 1 || scale->y() != 1) {
        matrix.translate(-origin->x(), -origin->y());
        matrix.scale(scale->x(), scale->y());
        if (turned) {
            updateTrig();
            matrix.rotateWithTrig(_cosAngle, _sinAngle);
        }
        matrix.translate(screenX + origin->x(), screenY + origin->y());
    } else {
        matrix.translate(screenX, screenY);
    }
    // The floor comes after every transform, so only the final translation snaps to whole pixels.
    if (isPixelPerfectRender(camera)) {
        matrix.tx = std::floor(matrix.tx);
        matrix.ty = std::floor(matrix.ty);
    }
    camera->drawPixels(shown, matrix, drawnColorTransform(), blend_, antialiasing_, shader);
}

// The transform is passed whenever an offset is set too: setColorTransform counts only RGB offsets
// in useColorTransform, while an alpha offset alone still makes this non-null.
const platform::ColorTransform* VwSprite::drawnColorTransform() const {
    const platform::ColorTransform& transform = *colorTransform;
    // Without it the camera draws at full alpha, white, without offsets.
    const bool neutral = !useColorTransform && !VwColorTransformUtil::hasRGBAMultipliers(&transform) &&
                         !VwColorTransformUtil::hasRGBAOffsets(&transform);
    return neutral ? nullptr : &transform;
}

bool VwSprite::isSimpleRender(const Ref<VwCamera>& camera) { return VwG::renderBlit && isSimpleRenderBlit(camera); }

// Plain means drawn 1:1 with no blend; a baked rotation counts as unturned. Without a camera the
// sprite's own setting decides, false when unset.
bool VwSprite::isSimpleRenderBlit(const Ref<VwCamera>& camera) {
    const bool plain = (angle_ == 0 || bakedRotationAngle > 0) && scale->x() == 1 && scale->y() == 1 && !blend_;
    if (!plain) return false;
    return camera ? isPixelPerfectRender(camera) : pixelPerfectRender_.value_or(false);
}

bool VwSprite::isOnScreen(const Ref<VwCamera>& given) {
    const Ref<VwCamera>& camera = given ? given : VwG::camera.reach();
    // The drawn corner of the frame, scrolled by this sprite's scroll factor.
    double minX = (x_ - offset->x()) - scrollFactor->x() * camera->scroll->x();
    double minY = (y_ - offset->y()) - scrollFactor->y() * camera->scroll->y();
    if ((angle_ == 0 || bakedRotationAngle > 0) && scale->x() == 1 && scale->y() == 1)
        return camera->containsArea(minX, minY, frameWidth, frameHeight);
    // A circle about the origin bounds every rotation; its square is the test.
    auto radiusAlong = [](int32_t size, double pivot) {
        const double half = 0.5 * size;
        return pivot == half ? half : std::max(std::abs(size - pivot), std::abs(pivot));
    };
    const double radiusX = radiusAlong(frameWidth, origin->x()) * std::abs(scale->x());
    const double radiusY = radiusAlong(frameHeight, origin->y()) * std::abs(scale->y());
    // The larger radius times the square root of two also covers the rectangle's corners: radius
    // 16 gives about 22.6, a test square about 45.3 wide.
    const double radius = std::max(radiusX, radiusY) * VwMath::SQUARE_ROOT_OF_TWO;
    minX += origin->x() - radius;
    minY += origin->y() - radius;
    return camera->containsArea(minX, minY, 2 * radius, 2 * radius);
}

// Sprite, frame and current animation flips combine by exclusive or, so any two set flips cancel.
bool VwSprite::checkFlipX() const {
    const VwFrame* shown = drawnFrame().get();
    bool doFlip = shown ? flipX_ != shown->flipX : flipX_;
    if (animation_ && animation_->_curAnim) doFlip = doFlip != animation_->_curAnim->flipX;
    return doFlip;
}

bool VwSprite::checkFlipY() const {
    const VwFrame* shown = drawnFrame().get();
    bool doFlip = shown ? flipY_ != shown->flipY : flipY_;
    if (animation_ && animation_->_curAnim) doFlip = doFlip != animation_->_curAnim->flipY;
    return doFlip;
}

// sin and cos are recomputed only after set_angle raised _angleChanged.
void VwSprite::updateTrig() {
    if (!_angleChanged) return;
    const double radians = angle_ * (std::numbers::pi / 180);
    _sinAngle = std::sin(radians);
    _cosAngle = std::cos(radians);
    _angleChanged = false;
}

// Frame pixels are built only when forced or in blit rendering.
void VwSprite::calcFrame(bool forceFramePixels) {
    checkEmptyFrame();
    if (forceFramePixels || VwG::renderBlit) updateFramePixels();
}

// The flag is ignored: every call marks the frame dirty and forces a rebuild.
void VwSprite::drawFrame(bool) {
    dirty = true;
    calcFrame(true);
}

Ref<BitmapData> VwSprite::updateFramePixels() {
    const Ref<VwFrame> shown = drawnFrame();
    // Clean pixels, or no frame at all, return the current framePixels unchanged.
    if (!shown || !dirty) return framePixels;
    // Outside blit rendering an existing frame graphic is kept until set_frame destroys it; only
    // the flag is cleared.
    if (!VwG::renderBlit && _frameGraphic) {
        dirty = false;
        return framePixels;
    }
    if (!hasDrawableFrame()) return framePixels;
    const bool doFlipX = checkFlipX(), doFlipY = checkFlipY();
    // A regular, unflipped frame is copied as is; any flip or other frame type goes through the
    // rotating painter.
    if (!doFlipX && !doFlipY && shown->type == VwFrame::TYPE_REGULAR)
        framePixels = shown->paint(framePixels, nullptr, false, true);
    else
        framePixels = shown->paintRotatedAndFlipped(framePixels, nullptr, 0, doFlipX, doFlipY, false, true);
    // The tint is baked into the pixels over the frame-sized _flashRect.
    if (useColorTransform) framePixels->colorTransform(*_flashRect, *colorTransform);
    // The repainted pixels get their own graphic, whose frame is copied into _frame.
    if (!VwG::renderBlit && useFramePixels_) {
        _frameGraphic = VwDestroyUtil::destroy(_frameGraphic);
        _frameGraphic = VwGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
        _frame = _frameGraphic->get_imageFrame()->get_frame()->copyTo(_frame);
    }
    dirty = false;
    return framePixels;
}

// Example: colour 0xff8000 at alpha 0.5 gives multipliers 1, about 0.502, 0 and 0.5; white at
// alpha 1 resets them to 1. Offsets are left alone.
void VwSprite::updateColorTransform() {
    useColorTransform = alpha_ != 1 || color_.value != 0xffffff;
    if (useColorTransform)
        VwColorTransformUtil::setMultipliers(colorTransform.get(), color_.get_red() / 255.0, color_.get_green() / 255.0,
                                             color_.get_blue() / 255.0, alpha_);
    else
        VwColorTransformUtil::setMultipliers(colorTransform.get(), 1, 1, 1, 1);
    dirty = true;
}

void VwSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                 double alphaMultiplier, int32_t redOffset, int32_t greenOffset, int32_t blueOffset,
                                 int32_t alphaOffset) {
    // set_color and set_alpha each rewrite the multipliers from the 24-bit colour, so the exact
    // values are written again right after.
    set_color(VwColor::fromRGBFloat(redMultiplier, greenMultiplier, blueMultiplier).to24Bit());
    set_alpha(alphaMultiplier);
    VwColorTransformUtil::setMultipliers(colorTransform.get(), redMultiplier, greenMultiplier, blueMultiplier,
                                         alphaMultiplier);
    VwColorTransformUtil::setOffsets(colorTransform.get(), redOffset, greenOffset, blueOffset, alphaOffset);
    // Recomputed to count RGB offsets as well, which the setters above left out.
    useColorTransform =
        alpha_ != 1 || color_.value != 0xffffff || VwColorTransformUtil::hasRGBOffsets(colorTransform.get());
    dirty = true;
}

// Properties.

Ref<BitmapData> VwSprite::get_pixels() const { return graphic_ ? graphic_->bitmap() : nullptr; }

// A bitmap already in the cache reuses its graphic; any other is added under a fresh unique key.
Ref<BitmapData> VwSprite::set_pixels(const Ref<BitmapData>& pixels) {
    auto key = VwG::bitmap->findKeyForBitmap(pixels);
    if (!key) {
        key = VwG::bitmap->getUniqueKey();
        set_graphic(VwG::bitmap->add(runtime::Dynamic(Ref<runtime::Object>(pixels)), false, key));
    } else {
        set_graphic(VwG::bitmap->get(*key));
    }
    if (graphic_) set_frames(graphic_->get_imageFrame());
    return pixels;
}

Ref<VwFrame> VwSprite::set_frame(const Ref<VwFrame>& value) {
    const Ref<VwFrame> next = value;  // the argument may be this sprite's own field
    // A null frame falls back to the collection's first frame when there is one.
    frame_ = next;
    if (next) {
        frameWidth = runtime::toInt(next->sourceSize->x());
        frameHeight = runtime::toInt(next->sourceSize->y());
        _flashRect->setTo(0, 0, frameWidth, frameHeight);
        dirty = true;
    } else if (frames_ && numFrames > 0 && !frames_->frames.empty()) {
        frame_ = frames_->frames.front();
        dirty = true;
    } else {
        // Nothing to show: frame_ stays null and the rest is untouched.
        return nullptr;
    }
    // Outside blit rendering the old frame graphic would show stale pixels, so it goes and
    // updateFramePixels builds a new one.
    if (!VwG::renderBlit) _frameGraphic = VwDestroyUtil::destroy(_frameGraphic);
    // Only a clipped frame needs a copy of its own.
    if (clipRect_)
        _frame = frame_->clipTo(clipRect_, _frame);
    else
        _frame = VwDestroyUtil::destroy(_frame);
    return frame_;
}

// A direction with no registered flips keeps the current flips.
int32_t VwSprite::set_facing(int32_t direction) {
    auto it = _facingFlip.find(direction);
    if (it != _facingFlip.end()) {
        set_flipX(it->second.first);
        set_flipY(it->second.second);
    }
    return facing_ = direction;
}

double VwSprite::set_alpha(double value) {
    // The equality test runs before bounding: setting 2 while alpha is 1 still refreshes the
    // colour transform, and 1 is returned.
    if (value == alpha_) return value;
    alpha_ = VwMath::bound(value, 0, 1);
    updateColorTransform();
    return alpha_;
}

VwColor VwSprite::set_color(VwColor value) {
    // An unchanged colour skips the colour transform rebuild.
    if (value == color_) return value;
    color_ = value;
    updateColorTransform();
    return color_;
}

std::optional<platform::BlendMode> VwSprite::set_blend(std::optional<platform::BlendMode> value) {
    return blend_ = value;
}

Ref<VwGraphic> VwSprite::set_graphic(const Ref<VwGraphic>& value) {
    // Assigning the graphic already held changes no count.
    const Ref<VwGraphic> next = value, old = graphic_;
    // The new graphic is counted before the old one may go.
    if (graphic_ != next && next) next->set_useCount(next->get_useCount() + 1);
    if (old && old != next) old->set_useCount(old->get_useCount() - 1);
    graphic_ = next;
    return next;
}

Ref<VwRect> VwSprite::set_clipRect(const Ref<VwRect>& rect) {
    // The given rectangle is rounded in place.
    if (rect) rect->round();
    clipRect_ = rect;
    // Re-applying the shown frame clips it to the new rectangle, or drops the clipped copy when
    // the rectangle is null.
    if (frames_ && hasAnimation_) set_frame(frames_->getByIndex(animationFrameIndex()));
    return rect;
}

Ref<VwFramesCollection> VwSprite::set_frames(const Ref<VwFramesCollection>& value) {
    const Ref<VwFramesCollection> next = value;
    // The animations belong to the old frames and go with them; setFrames saves them first when
    // asked.
    if (animation_) animation_->destroyAnimations();
    if (next) {
        set_graphic(next->parent.lock());
        frames_ = next;
        set_frame(next->frames.empty() ? nullptr : next->frames.front());
        numFrames = next->get_numFrames();
        // The hitbox and origin follow the new first frame's size.
        resetHelpers();
        // Loaders that bake rotation set their angle after this call.
        bakedRotationAngle = 0;
        if (animation_) animation_->set_frameIndex(0);
    } else {
        frames_ = nullptr;
        set_frame(nullptr);
        set_graphic(nullptr);
    }
    // Every frame change, including to null, clears the clip rectangle.
    set_clipRect(nullptr);
    return next;
}

bool VwSprite::set_flipX(bool value) {
    // The facing multipliers change only outside blit rendering; dirty rises only for an actual
    // change.
    if (!VwG::renderBlit) _facingHorizontalMult = value ? -1 : 1;
    dirty = dirty || flipX_ != value;
    return flipX_ = value;
}

bool VwSprite::set_flipY(bool value) {
    if (!VwG::renderBlit) _facingVerticalMult = value ? -1 : 1;
    dirty = dirty || flipY_ != value;
    return flipY_ = value;
}

bool VwSprite::set_useFramePixels(bool value) {
    // Blit rendering always draws from frame pixels, so the value asked for is ignored and true
    // returned.
    if (VwG::renderBlit) {
        useFramePixels_ = true;
        return true;
    }
    if (value != useFramePixels_) {
        useFramePixels_ = value;
        // Re-applying the frame discards the old frame graphic; turning the mode on builds pixels
        // right away.
        set_frame(Ref<VwFrame>(frame_));
        if (value) updateFramePixels();
    }
    return value;
}

double VwSprite::set_angle(double value) {
    const double old = angle_;
    const double result = VwObject::set_angle(value);
    if (old != value) {
        // The flag makes updateTrig recompute; a controller also gets a zero-length update.
        _angleChanged = true;
        if (animation_) animation_->update(0);
    }
    return result;
}

// Registers the class and its members with the runtime; each default list supplies the leading
// parameters in order, such as loadRotatedGraphic's 16 rotations and frame index -1.
RUNTIME_DEFINE_CLASS(VwSprite) {
    return runtime::ClassBuilder<Self>("velder.VwSprite", &VwObject::staticClass())
        .constructor<double, double, runtime::Dynamic>()
        .property(RT_PROP_GET(animation))
        .field(RT(framePixels))
        .property(RT_PROP(useFramePixels))
        .property(RT_PROP(antialiasing))
        .field(RT(dirty))
        .accessors(RT_ACCESSORS(pixels))
        .property(RT_PROP(frame))
        .field(RT(frameWidth))
        .field(RT(frameHeight))
        .field(RT(numFrames))
        .property(RT_PROP(frames))
        .property(RT_PROP(graphic))
        .field(RT(bakedRotationAngle))
        .property(RT_PROP(alpha))
        .property(RT_PROP(facing))
        .property(RT_PROP(flipX))
        .property(RT_PROP(flipY))
        .field(RT(origin))
        .field(RT(offset))
        .field(RT(scale))
        .property(RT_PROP(blend))
        .property(RT_PROP(color))
        .field(RT(colorTransform))
        .field(RT(useColorTransform))
        .property(RT_PROP(clipRect))
        .field(RT(shader))
        .field(RT(_frame))
        .field(RT(_frameGraphic))
        .field(RT(_facingHorizontalMult))
        .field(RT(_facingVerticalMult))
        .field(RT(_flashRect))
        .field(RT(_sinAngle))
        .field(RT(_cosAngle))
        .field(RT(_angleChanged))
        .field(RT(_facingFlip))
        .method(RT(destroy))
        .method(RT(update))
        .method(RT(draw))
        .method(RT(initVars))
        .method(RT(isOnScreen))
        .method(RT(set_angle))
        .method(RT(clone))
        .method(RT(loadGraphicFromSprite))
        .method(RT(loadGraphic))
        .method(RT(loadRotatedGraphic), {nullptr, 16, -1})
        .method(RT(loadRotatedFrame), {nullptr, 16})
        .method(RT(makeGraphic), {0, 0, -1})
        .method(RT(setFrames), {nullptr, true})
        .method(RT(graphicLoaded))
        .method(RT(resetHelpers))
        .method(RT(resetFrameSize))
        .method(RT(resetSize))
        .method(RT(resetSizeFromFrame))
        .method(RT(resetFrame))
        .method(RT(updateHitbox))
        .method(RT(centerOffsets))
        .method(RT(centerOrigin))
        .method(RT(setGraphicSize))
        .method(RT(getGraphicMidpoint))
        .method(RT(setFacingFlip))
        .method(RT(stamp))
        .method(RT(replaceColor))
        .method(RT(pixelsOverlapPoint), {nullptr, 0xFF})
        .method(RT(drawComplex))
        .method(RT(isSimpleRender))
        .method(RT(isSimpleRenderBlit))
        .method(RT(checkFlipX))
        .method(RT(checkFlipY))
        .method(RT(updateTrig))
        .method(RT(checkEmptyFrame))
        .method(RT(calcFrame))
        .method(RT(drawFrame))
        .method(RT(updateFramePixels))
        .method(RT(updateColorTransform))
        .method(RT(setColorTransform), {1.0, 1.0, 1.0, 1.0});
}

}  // namespace velder
