/*
 * Implements the game camera: a display tree, the view geometry, a scroll that follows a target,
 * screen effects and a stack of draw batches. The tree is flashSprite holding _scrollRect holding
 * canvas. The geometry comes from the size, zoom and window scale, and the scroll follows its
 * target through a dead zone and stays within bounds. The constructor only stores its arguments;
 * init must run before the camera is shown, since it builds the tree and applies the size and
 * zoom. Each update moves the scroll and steps the flash, fade and shake. Draw calls append quad
 * or triangle batches to a chain that render walks in order, and clearDrawStack returns every
 * batch to static free lists shared by all cameras.
 */
#include "velder/VwCamera.h"

#include <utility>

#include "platform/display/Graphics.h"
#include "platform/display/Transform.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/graphics/tile/VwDrawTrianglesItem.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwRandom.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwColorTransformUtil.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::Ref;

namespace {

// The lerp at which the scroll covers its whole way in one update.
double fullLerp() { return VwG::updateFramerate() != 0 ? 60.0 / VwG::updateFramerate() : 1.0; }

// Durations of 0 or less end at the next update instead of never.
double atLeastOneUpdate(double duration) { return duration <= 0 ? 0.000001 : duration; }

// Runs an effect's callback from a copy: the callback may destroy the camera, and with it the original.
void finish(const runtime::Function<void()>& callback) {
    if (!callback) return;
    const runtime::Function<void()> running = callback;
    running();
}

// An overlay's opacity: the colour's alpha byte (0 counts as opaque) times its strength.
double overlayAlpha(VwColor color, double strength) {
    // An alpha byte of 0x80 at strength 0.5 gives 128 × 0.5 / 255 ≈ 0.25; an alpha byte of 0
    // counts as 255, giving 0.5.
    const uint32_t a = color.value >> 24;
    return (a == 0 ? 255 : a) * strength / 255;
}

}  // namespace

// Constant-initialised: the camera front end, made during start-up, installs its list.
VwCameraListRef VwCamera::defaultCameras;
// Takes the place of a zoom of 0, both in init and in set_zoom.
double VwCamera::defaultZoom = 1.0;
// Free lists of released batches, shared by every camera and linked through nextTyped.
Ref<VwDrawTilesItem> VwCamera::_storageTilesHead;
Ref<VwDrawTrianglesItem> VwCamera::_storageTrianglesHead;

// Takes pooled points, a pooled rectangle and axes. width, height and zoom wait in argWidth_,
// argHeight_ and argZoom_ until init.
VwCamera::VwCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
    : targetOffset(VwPoint::get()),
      scroll(VwPoint::get()),
      flashSprite(runtime::make<platform::Sprite>()),
      followLead(VwPoint::get()),
      _flashOffset(VwPoint::get()),
      _point(VwPoint::get()),
      _scrollRect(runtime::make<platform::Sprite>()),
      _bounds(VwRect::get()),
      _scrollTarget(VwPoint::get()),
      _fxShakeAxes(VwAxes::XY()),
      argWidth_(width),
      argHeight_(height),
      argZoom_(zoom) {
    // The position waits for init, where the setters can place the display tree.
    this->x_ = x;
    this->y_ = y;
    // Starts at full lerp, so following moves the scroll straight to its target until the lerp is
    // set otherwise.
    followLerp_ = fullLerp();
}

// The stack's batches link forwards and back: a camera dropped without destroy gives them
// back to the free list, where nothing links them.
VwCamera::~VwCamera() { clearDrawStack(); }

void VwCamera::init() {
    const double startX = x_, startY = y_;
    // Zeroed so that the setters store the position again and place flashSprite. _flashOffset is
    // not set yet at this point, so updateFlashSpritePosition below places the sprite again.
    x_ = y_ = 0;
    set_x(startX);
    set_y(startY);
    // A size of 0 or less takes the game's size; set_width and set_height recompute the offsets
    // and the clip.
    set_width(argWidth_ > 0 ? argWidth_ : VwG::width);
    set_height(argHeight_ > 0 ? argHeight_ : VwG::height);
    // flashSprite carries the position and the angle, _scrollRect holds the clip, and canvas takes
    // the scale and the colour.
    flashSprite->addChild(_scrollRect);
    // updateScrollRect needs this rectangle and returns early without one.
    _scrollRect->set_scrollRect(runtime::make<platform::Rectangle>());
    pixelPerfectRender = VwG::renderBlit;
    canvas = runtime::make<platform::Sprite>();
    _scrollRect->addChild(canvas);
    // Runs after canvas exists, since set_color writes to the canvas only when one is present.
    set_color(0xFFFFFFFF);
    // A zoom of 0 takes defaultZoom; initialZoom stays as the base that the offsets are measured
    // from.
    initialZoom = zoom_ = argZoom_ == 0 ? defaultZoom : argZoom_;
    setScale(zoom_, zoom_);
    updateScrollRect();
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();
    // The main camera's background colour when VwG::camera is set, else opaque black.
    bgColor = defaultBgColor();
}

VwColor VwCamera::defaultBgColor() { return VwG::camera ? VwG::camera->bgColor : VwColor(0xFF000000); }

// Recolours only the default cameras, skipping null entries; without a default list it does
// nothing.
void VwCamera::setDefaultBgColor(VwColor color) {
    if (!defaultCameras) return;
    for (size_t i = 0; i < defaultCameras->size(); ++i)
        if (const Ref<VwCamera>& camera = (*defaultCameras)[i]) camera->bgColor = color;
}

double VwCamera::windowScaleX() { return windowScale ? windowScale->x() : 1.0; }
double VwCamera::windowScaleY() { return windowScale ? windowScale->y() : 1.0; }

void VwCamera::update(double elapsed) {
    // An effect's callback may remove and destroy this camera: it stays alive to the end of
    // the update, which stops once the display tree is gone.
    const Ref<VwCamera> self(this);
    // Following runs before the bounds, so a followed scroll is clamped in the same update.
    if (target) updateFollow();
    updateScroll();
    updateFlash(elapsed);
    // An effect's callback may have destroyed the camera, which nulls flashSprite.
    if (!flashSprite) return;
    updateFade(elapsed);
    if (!flashSprite) return;
    flashSprite->set_filters(filtersEnabled ? _filters : runtime::Dynamic());
    // Puts flashSprite back at rest every update, so the shake offset added next never builds up.
    updateFlashSpritePosition();
    updateShake(elapsed);
}

void VwCamera::destroy() {
    // Unhooks the tree link by link, checking each one first, so a part that is already detached
    // is skipped.
    if (flashSprite && _scrollRect && flashSprite->contains(_scrollRect)) flashSprite->removeChild(_scrollRect);
    if (canvas) {
        if (_scrollRect && _scrollRect->contains(canvas)) _scrollRect->removeChild(canvas);
        // Removes the child at index 0 as many times as there were children.
        for (int32_t i = canvas->get_numChildren(); i > 0; --i) canvas->removeChildAt(0);
        canvas = nullptr;
    }
    // Gives every batch back to the free lists.
    if (_headOfDrawStack) clearDrawStack();
    _bounds = nullptr;
    // VwDestroyUtil::put hands the pooled objects back, and each field keeps what it returns.
    scroll = VwDestroyUtil::put(scroll);
    targetOffset = VwDestroyUtil::put(targetOffset);
    deadzone = VwDestroyUtil::put(deadzone);
    _scrollTarget = VwDestroyUtil::put(_scrollTarget);
    _lastTargetPosition = nullptr;
    target = nullptr;
    // The callbacks may hold this camera.
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    flashSprite = nullptr;
    _scrollRect = nullptr;
    // The base clears the exists flag and drops the own camera list.
    VwBasic::destroy();
}

bool VwCamera::set_visible(bool value) {
    // The flag also hides or shows the whole tree.
    if (flashSprite) flashSprite->set_visible(value);
    return visible_ = value;
}

// Moves flashSprite at once; the stored value is in camera units, and the window scale is applied
// when placing.
double VwCamera::set_x(double value) {
    x_ = value;
    updateFlashSpritePosition();
    return value;
}

double VwCamera::set_y(double value) {
    y_ = value;
    updateFlashSpritePosition();
    return value;
}

// Ignores sizes of 0 or less and repeats of the current size. Otherwise it recomputes the X
// offsets, the flash offset, the clip and the canvas, then signals the resize. Either way it
// returns the value it was given.
int32_t VwCamera::set_width(int32_t value) {
    if (value > 0 && value != width_) {
        width_ = value;
        calcOffsetX();
        updateFlashOffset();
        updateScrollRect();
        updateInternalSpritePositions();
        if (resizedSignal) resizedSignal->dispatch(Ref<VwCamera>(this));
    }
    return value;
}

int32_t VwCamera::set_height(int32_t value) {
    if (value > 0 && value != height_) {
        height_ = value;
        calcOffsetY();
        updateFlashOffset();
        updateScrollRect();
        updateInternalSpritePositions();
        if (resizedSignal) resizedSignal->dispatch(Ref<VwCamera>(this));
    }
    return value;
}

// VwMath::bound limits the lerp to 0 .. fullLerp, and fullLerp is 2 at an update rate of 30.
double VwCamera::set_followLerp(double value) { return followLerp_ = VwMath::bound(value, 0, fullLerp()); }

double VwCamera::set_zoom(double value) {
    // 0 takes defaultZoom, as in init.
    zoom_ = value == 0 ? defaultZoom : value;
    setScale(zoom_, zoom_);
    return zoom_;
}

double VwCamera::set_alpha(double value) {
    alpha_ = VwMath::bound(value, 0, 1);
    if (canvas) canvas->set_alpha(value);
    return value;
}

double VwCamera::set_angle(double value) {
    angle_ = value;
    if (flashSprite) flashSprite->set_rotation(value);
    return value;
}

// Only the red, green and blue bytes become canvas multipliers; the transform is written back
// through set_colorTransform after the edits.
VwColor VwCamera::set_color(VwColor value) {
    color_ = value;
    if (canvas) {
        auto transform = canvas->get_transform();
        auto colorTransform = transform->get_colorTransform();
        // A red byte of 128 gives a multiplier of about 0.5.
        colorTransform->redMultiplier = value.get_red() / 255.0;
        colorTransform->greenMultiplier = value.get_green() / 255.0;
        colorTransform->blueMultiplier = value.get_blue() / 255.0;
        transform->set_colorTransform(colorTransform);
    }
    return value;
}

void VwCamera::setScale(double newScaleX, double newScaleY) {
    scaleX = newScaleX;
    scaleY = newScaleY;
    // totalScale combines the zoom with the window scale. The offsets, the clip and the canvas
    // then follow, and the resize is signalled.
    totalScaleX = scaleX * windowScaleX();
    totalScaleY = scaleY * windowScaleY();
    calcOffsetX();
    calcOffsetY();
    updateScrollRect();
    updateInternalSpritePositions();
    if (resizedSignal) resizedSignal->dispatch(Ref<VwCamera>(this));
}

void VwCamera::calcOffset(int32_t size, double scale, double z0, double& offset, double& offsetEnd, double& view) {
    // The offset of the visible part inside the camera along one axis. Size 640, scale 2 and z0 1
    // give an offset of 0.5 × 640 × 1 / 2 = 160, an offsetEnd of 480 and a view of 320, so zoom 2
    // shows the middle 320 units. When scale equals z0, the offset is 0 and the view is the whole
    // size.
    offset = 0.5 * size * (scale - z0) / scale;
    offsetEnd = size - offset;
    view = size - 2 * offset;
}

void VwCamera::calcOffsetX() { calcOffset(width_, scaleX, initialZoom, viewOffsetX, viewOffsetWidth, viewWidth); }
void VwCamera::calcOffsetY() { calcOffset(height_, scaleY, initialZoom, viewOffsetY, viewOffsetHeight, viewHeight); }

void VwCamera::updateFlashOffset() {
    // Half the size at the base zoom and window scale: flashSprite sits at the camera's centre, so
    // its angle turns the view around that point.
    _flashOffset->set(width_ * 0.5 * windowScaleX() * initialZoom, height_ * 0.5 * windowScaleY() * initialZoom);
}

void VwCamera::updateFlashSpritePosition() {
    if (!flashSprite) return;
    flashSprite->set_x(x_ * windowScaleX() + _flashOffset->x());
    flashSprite->set_y(y_ * windowScaleY() + _flashOffset->y());
}

void VwCamera::updateScrollRect() {
    if (!_scrollRect) return;
    Ref<platform::Rectangle> rect = _scrollRect->get_scrollRect();
    if (!rect) return;
    // The clip covers the full size at the base zoom and window scale. Moving _scrollRect back by
    // half its size puts its centre on the flashSprite origin.
    rect->setTo(0, 0, width_ * initialZoom * windowScaleX(), height_ * initialZoom * windowScaleY());
    _scrollRect->set_scrollRect(rect);
    _scrollRect->set_x(-0.5 * rect->width);
    _scrollRect->set_y(-0.5 * rect->height);
}

void VwCamera::updateInternalSpritePositions() {
    if (!canvas) return;
    // Shifts the canvas by half the extra zoom: width 640, scaleX 2, initialZoom 1 and window
    // scale 1 give x = -320.
    canvas->set_x(-0.5 * width_ * (scaleX - initialZoom) * windowScaleX());
    canvas->set_y(-0.5 * height_ * (scaleY - initialZoom) * windowScaleY());
    canvas->set_scaleX(totalScaleX);
    canvas->set_scaleY(totalScaleY);
}

// Called after the window scale changes: applying the same zoom again lets the totals pick up the
// new scale.
void VwCamera::onResize() {
    updateFlashOffset();
    setScale(scaleX, scaleY);
}

void VwCamera::setPosition(double newX, double newY) {
    set_x(newX);
    set_y(newY);
}

void VwCamera::setSize(int32_t newWidth, int32_t newHeight) {
    set_width(newWidth);
    set_height(newHeight);
}

// nullopt leaves that side unbounded, and the scroll is clamped right away.
void VwCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                               std::optional<double> maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    updateScroll();
}

void VwCamera::setScrollBoundsRect(double rx, double ry, double rwidth, double rheight, bool updateWorld) {
    // With updateWorld, VwG::worldBounds takes the same rectangle.
    if (updateWorld) VwG::worldBounds->set(rx, ry, rwidth, rheight);
    setScrollBounds(rx, rx + rwidth, ry, ry + rheight);
}

void VwCamera::updateScroll() {
    const double z = zoom_ / VwG::initialZoom;
    // The zoom margin: zoom 2 over VwG::initialZoom 1 with width 640 gives (2 - 1) × 640 / 4 =
    // 160.
    const double marginX = (z - 1) * width_ / (2 * z);
    const double marginY = (z - 1) * height_ / (2 * z);
    // Lower bound first, then the upper one, which wins when the bounds are narrower than the view.
    auto clamp = [](double v, const std::optional<double>& lo, const std::optional<double>& hi) {
        if (lo && v < *lo) v = *lo;
        if (hi && v > *hi) v = *hi;
        return v;
    };
    auto shifted = [](const std::optional<double>& bound, double by) {
        return bound ? std::optional<double>(*bound + by) : std::nullopt;
    };
    // With minScrollX 0 and maxScrollX 1000, that margin lets scroll x run from -160 to 1000 + 160
    // - 640 = 520. The visible middle 320 units then reach from 0 to 1000.
    scroll->set_x(clamp(scroll->x(), shifted(minScrollX, -marginX), shifted(maxScrollX, marginX - width_)));
    scroll->set_y(clamp(scroll->y(), shifted(minScrollY, -marginY), shifted(maxScrollY, marginY - height_)));
}

// Copies the scroll bounds and the target. When there is a target, the dead zone is copied into
// this camera's own rectangle, taken from the pool if needed, or cleared when the source has none.
// Returns this camera.
VwCamera* VwCamera::copyFrom(const Ref<VwCamera>& camera) {
    setScrollBounds(camera->minScrollX, camera->maxScrollX, camera->minScrollY, camera->maxScrollY);
    target = camera->target;
    if (target) {
        if (!camera->deadzone) {
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = VwRect::get();
            deadzone->copyFrom(camera->deadzone);
        }
    }
    return this;
}

void VwCamera::follow(const Ref<VwObject>& newTarget, Ref<VwCameraFollowStyle> newStyle, std::optional<double> lerp) {
    // No style means LOCKON, and no lerp means full lerp.
    if (!newStyle) newStyle = VwCameraFollowStyle::LOCKON();
    style = newStyle;
    target = newTarget;
    set_followLerp(lerp.value_or(fullLerp()));
    // Forgets the last position, so the lead starts from zero for the new target.
    _lastTargetPosition = nullptr;
    deadzone = nullptr;
    const double w = width_, h = height_;
    // Styles are matched by their shared instances. A style not matched here leaves no dead zone,
    // and updateFollow then centres on the target.
    if (style == VwCameraFollowStyle::LOCKON()) {
        const double tw = target ? target->get_width() : 0, th = target ? target->get_height() : 0;
        // A box the target's size, centred and raised by a quarter of its height: at 640 × 480, a
        // 32 × 32 target gives (304, 216, 32, 32). Without a target the box has no size.
        deadzone = VwRect::get((w - tw) / 2, (h - th) / 2 - th * 0.25, tw, th);
    } else if (style == VwCameraFollowStyle::PLATFORMER()) {
        // An eighth of the width by a third of the height: at 640 × 480 this gives (280, 120, 80,
        // 160).
        const double dw = w / 8, dh = h / 3;
        deadzone = VwRect::get((w - dw) / 2, (h - dh) / 2 - dh * 0.25, dw, dh);
    } else if (style == VwCameraFollowStyle::TOPDOWN() || style == VwCameraFollowStyle::TOPDOWN_TIGHT()) {
        // A square a quarter of the larger side, or an eighth for TOPDOWN_TIGHT: at 640 × 480,
        // TOPDOWN gives (240, 160, 160, 160).
        const double m = std::max(w, h) * (style == VwCameraFollowStyle::TOPDOWN() ? 0.25 : 0.125);
        deadzone = VwRect::get((w - m) / 2, (h - m) / 2, m, m);
    } else if (style == VwCameraFollowStyle::SCREEN_BY_SCREEN()) {
        // The whole view, so updateFollow moves by whole screens instead of edges.
        deadzone = VwRect::get(0, 0, w, h);
    }
}

void VwCamera::updateFollow() {
    if (!target) return;
    // Without a dead zone, the view centres at once on the target's midpoint plus targetOffset,
    // with no lerp and no lead.
    if (!deadzone) {
        target->getMidpoint(_point);
        _point->addPoint(targetOffset);
        focusOn(_point);
        return;
    }
    const double tx = target->x() + targetOffset->x(), ty = target->y() + targetOffset->y();
    // The scroll target moves by a whole view on each axis where the target has left the current
    // view.
    if (style == VwCameraFollowStyle::SCREEN_BY_SCREEN()) {
        // Against the scroll, not the scroll target: at most one screen per axis per update.
        if (tx >= scroll->x() + width_)
            _scrollTarget->set_x(_scrollTarget->x() + width_);
        else if (tx < scroll->x())
            _scrollTarget->set_x(_scrollTarget->x() - width_);
        if (ty >= scroll->y() + height_)
            _scrollTarget->set_y(_scrollTarget->y() + height_);
        else if (ty < scroll->y())
            _scrollTarget->set_y(_scrollTarget->y() - height_);
    } else {
        // The far edge is tested last, so it decides for a target larger than the dead zone.
        double edge = tx - deadzone->x;
        // Keeps the target between the dead zone's edges. Take a dead zone at x 304 with width 32,
        // a 32-wide target at x 400 and a scroll target of 0. The near edge is 96 and does not
        // apply. The far edge is 400 + 32 - 304 - 32 = 96, so the scroll target moves to 96, which
        // puts the target at screen x 304.
        if (_scrollTarget->x() > edge) _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->x() < edge) _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->y() > edge) _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->y() < edge) _scrollTarget->set_y(edge);
    }
    // Only sprites get a lead: the scroll target moves ahead by the target's move since the last
    // update times followLead.
    if (runtime::instanceOf(target.get(), VwSprite::staticClass())) {
        // The first update records the position, so its lead is zero.
        if (!_lastTargetPosition) _lastTargetPosition = VwPoint::get(target->x(), target->y());
        _scrollTarget->set_x(_scrollTarget->x() + (target->x() - _lastTargetPosition->x()) * followLead->x());
        _scrollTarget->set_y(_scrollTarget->y() + (target->y() - _lastTargetPosition->y()) * followLead->y());
        _lastTargetPosition->set(target->x(), target->y());
    }
    // At full lerp the scroll jumps straight to its target.
    if (followLerp_ >= fullLerp()) {
        scroll->copyFrom(_scrollTarget);
    } else {
        // Otherwise the scroll moves part of the gap: a lerp of 0.1 at 60 updates a second moves
        // 10% of the gap each update.
        const double share = followLerp_ * VwG::updateFramerate() / 60;
        scroll->set_x(scroll->x() + (_scrollTarget->x() - scroll->x()) * share);
        scroll->set_y(scroll->y() + (_scrollTarget->y() - scroll->y()) * share);
    }
}

// Runs the follow step, then skips the lerp by copying the scroll target into the scroll.
void VwCamera::snapToTarget() {
    if (!target) return;
    updateFollow();
    scroll->copyFrom(_scrollTarget);
}

void VwCamera::focusOn(const Ref<VwPoint>& point) {
    // The scroll is the view's top-left corner, so the point ends at the centre: (500, 300) in a
    // 640 × 480 view gives scroll (180, 60).
    scroll->set(point->x() - width_ * 0.5, point->y() - height_ * 0.5);
    point->putWeak();
}

void VwCamera::fill(VwColor fillColor, bool, double fxAlpha, const Ref<platform::Graphics>& graphics) {
    // Zero opacity draws nothing.
    if (fxAlpha == 0) return;
    // Draws into the given graphics, else into the canvas's.
    platform::Graphics& g = graphics ? *graphics : *canvas->get_graphics();
    // The colour's alpha byte is dropped, and opacity comes from fxAlpha. The rectangle reaches
    // one unit past the view on each side.
    g.beginFill(fillColor.value & 0xFFFFFF, fxAlpha);
    g.drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    g.endFill();
}

Ref<platform::DisplayObject> VwCamera::transformObject(const Ref<platform::DisplayObject>& object) const {
    // Applies the canvas's transform to an outside object: the scale, then the scroll in scaled
    // units, then the zoom shift of updateInternalSpritePositions. The object is changed in place
    // and returned.
    object->set_scaleX(object->get_scaleX() * totalScaleX);
    object->set_scaleY(object->get_scaleY() * totalScaleY);
    object->set_x(object->get_x() - scroll->x() * totalScaleX);
    object->set_y(object->get_y() - scroll->y() * totalScaleY);
    object->set_x(object->get_x() - 0.5 * width_ * (scaleX - initialZoom) * windowScaleX());
    object->set_y(object->get_y() - 0.5 * height_ * (scaleY - initialZoom) * windowScaleY());
    return object;
}

void VwCamera::drawPixels(const Ref<VwFrame>& frame, const VwMatrix& matrix, const platform::ColorTransform* transform,
                          std::optional<platform::BlendMode> blend, bool smoothing,
                          const Ref<runtime::Object>& shader) {
    // The flags come from the transform; a null transform means neither.
    const bool colored = transform && VwColorTransformUtil::hasRGBMultipliers(transform);
    const bool hasOffsets = transform && VwColorTransformUtil::hasRGBAOffsets(transform);
    // A quad joins the current batch when that batch shares the frame's parent graphic and every
    // render state.
    quadBatch(frame->parent.get(), colored, hasOffsets, VwDrawBaseItem::blendToInt(blend), smoothing, shader.get())
        .addQuad(*frame, matrix, transform);
}

void VwCamera::copyPixels(const Ref<VwFrame>& frame, const platform::Point& destPoint,
                          const platform::ColorTransform* transform, std::optional<platform::BlendMode> blend,
                          bool smoothing, const Ref<runtime::Object>& shader) {
    // A pure translation to destPoint plus the frame's offset, with no scale.
    const VwMatrix at(1, 0, 0, 1, destPoint.x + frame->offset->x(), destPoint.y + frame->offset->y());
    drawPixels(frame, at, transform, blend, smoothing, shader);
}

namespace {

// An item from the free list, reset, or a new one.
template <class Item>
Ref<Item> takeFreeItem(Ref<Item>& storage) {
    // Pops the head of the free list, which links through nextTyped; an empty list makes a new
    // item.
    if (!storage) return runtime::make<Item>();
    Ref<Item> item = storage;
    storage = runtime::cast<Item>(item->nextTyped);
    item->reset();
    return item;
}

// Every item of one kind's chain, reset, onto that kind's free list; the chain empty.
template <class Item>
void releaseItems(Ref<Item>& head, Ref<Item>& storage) {
    Ref<Item> item = head;
    while (item) {
        // The next item is read before nextTyped is overwritten with the free list.
        Ref<Item> following = runtime::cast<Item>(item->nextTyped);
        item->reset();
        item->nextTyped = storage;
        storage = item;
        item = following;
    }
    head = nullptr;
}

}  // namespace

Ref<VwDrawTilesItem> VwCamera::startQuadBatch(const Ref<VwGraphic>& graphic, bool colored, bool hasColorOffsets,
                                              std::optional<platform::BlendMode> blend, bool smooth,
                                              const Ref<runtime::Object>& shader) {
    // Wraps the quad batch in a Ref for callers; the batch stays on the camera's chain.
    return Ref<VwDrawTilesItem>(
        &quadBatch(graphic.get(), colored, hasColorOffsets, VwDrawBaseItem::blendToInt(blend), smooth, shader.get()));
}

VwDrawTilesItem& VwCamera::quadBatch(VwGraphic* graphic, bool colored, bool hasColorOffsets, int32_t blending,
                                     bool smooth, runtime::Object* shader) {
    // A batch is reused only when the last item on the stack is a tiles batch matching every
    // state. A triangles batch in between starts a new quad batch, which keeps the draw order.
    if (_currentDrawItem && _currentDrawItem->type == VwDrawItemType::TILES()) {
        // Only newQuadBatch links tiles batches, and it makes each one both _headTiles and the
        // current item. So while the current item is a tiles batch, it is this one.
        VwDrawTilesItem& head = *_headTiles;
        if (head.graphics == graphic && head.colored == colored && head.hasColorOffsets == hasColorOffsets &&
            head.blending == blending && head.antialiasing == smooth && head.shader == shader)
            return head;
    }
    return newQuadBatch(graphic, colored, hasColorOffsets, blending, smooth, shader);
}

VwDrawTilesItem& VwCamera::newQuadBatch(VwGraphic* graphic, bool colored, bool hasColorOffsets, int32_t blending,
                                        bool smooth, runtime::Object* shader) {
    Ref<VwDrawTilesItem> item = takeFreeItem(_storageTilesHead);
    item->graphics = Ref<VwGraphic>(graphic);
    item->antialiasing = smooth;
    item->colored = colored;
    item->hasColorOffsets = hasColorOffsets;
    item->blending = blending;
    item->shader = Ref<runtime::Object>(shader);
    // Two links: nextTyped chains the batches of one kind for clearDrawStack, and linkItem adds
    // the batch to the draw order.
    item->nextTyped = _headTiles;
    _headTiles = item;
    linkItem(item.get());
    return *item;
}

void VwCamera::linkItem(VwDrawBaseItem* item) {
    // The first batch starts the stack, and each later one goes after the current item.
    if (!_headOfDrawStack) _headOfDrawStack = Ref<VwDrawBaseItem>(item);
    if (_currentDrawItem) _currentDrawItem->next = Ref<VwDrawBaseItem>(item);
    _currentDrawItem = Ref<VwDrawBaseItem>(item);
}

Ref<VwDrawTrianglesItem> VwCamera::startTrianglesBatch(const Ref<VwGraphic>& graphic, bool smoothing, bool isColored,
                                                       std::optional<platform::BlendMode> blend) {
    // Same reuse rule as quadBatch, matched on graphic, smoothing, colour and blending.
    if (_currentDrawItem && _currentDrawItem->type == VwDrawItemType::TRIANGLES()) {
        VwDrawTrianglesItem& head = *_headTriangles;
        if (head.graphics == graphic && head.antialiasing == smoothing && head.colored == isColored &&
            head.blending == VwDrawBaseItem::blendToInt(blend))
            return _headTriangles;
    }
    return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend);
}

Ref<VwDrawTrianglesItem> VwCamera::getNewDrawTrianglesItem(const Ref<VwGraphic>& graphic, bool smoothing,
                                                           bool isColored, std::optional<platform::BlendMode> blend) {
    // As in newQuadBatch, always a fresh batch from the free list, linked into both chains.
    Ref<VwDrawTrianglesItem> item = takeFreeItem(_storageTrianglesHead);
    item->graphics = graphic;
    item->antialiasing = smoothing;
    item->colored = isColored;
    item->blending = VwDrawBaseItem::blendToInt(blend);
    item->nextTyped = _headTriangles;
    _headTriangles = item;
    linkItem(item.get());
    return item;
}

void VwCamera::drawTriangles(const Ref<VwGraphic>& graphic, const std::vector<double>& vertices,
                             const std::vector<int32_t>& indices, const std::vector<double>& uvtData,
                             const std::vector<int32_t>& colors, const Ref<VwPoint>& position,
                             std::optional<platform::BlendMode> blend, bool, bool smoothing) {
    // The bounds passed on are the camera's full size, from 0, 0.
    _bounds->set(0, 0, width_, height_);
    // The batch counts as coloured when the colour list is not empty.
    startTrianglesBatch(graphic, smoothing, !colors.empty(), blend)
        ->addTriangles(vertices, indices, uvtData, colors, position, _bounds);
}

void VwCamera::clearDrawStack() {
    releaseItems(_headTiles, _storageTilesHead);
    releaseItems(_headTriangles, _storageTrianglesHead);
    // Both chains are already back on the free lists; the stack starts empty for the next frame.
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
}

void VwCamera::render() {
    // Keeps the camera alive while its items render.
    const Ref<VwCamera> self(this);
    for (VwDrawBaseItem* item = _headOfDrawStack.get(); item; item = item->next.get()) item->render(self);
}

void VwCamera::flash(VwColor color, double duration, runtime::Function<void()> onComplete, bool force) {
    // A running flash is kept unless force is set.
    if (!force && _fxFlashAlpha > 0) return;
    _fxFlashColor = color;
    _fxFlashDuration = atLeastOneUpdate(duration);
    _fxFlashComplete = std::move(onComplete);
    // Alpha starts at 1 and falls to 0 over the duration.
    _fxFlashAlpha = 1;
}

void VwCamera::fade(VwColor color, double duration, bool fadeIn, runtime::Function<void()> onComplete, bool force) {
    // A fade starts only after the previous one has completed, or with force.
    if (!_fxFadeCompleted && !force) return;
    _fxFadeColor = color;
    _fxFadeDuration = atLeastOneUpdate(duration);
    _fxFadeIn = fadeIn;
    _fxFadeComplete = std::move(onComplete);
    // A fade-in runs from almost 1 down to 0, and a fade-out from just above 0 up to 1. Starting
    // above 0 lets drawFX draw the fade-out from its first frame.
    _fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
    _fxFadeCompleted = false;
}

void VwCamera::shake(double intensity, double duration, runtime::Function<void()> onComplete, bool force,
                     Ref<VwAxes> axes) {
    // A running shake is kept unless force is set.
    if (!force && _fxShakeDuration > 0) return;
    _fxShakeIntensity = intensity;
    // Like a flash or a fade, a shake without time still ends, with its callback, at the next update.
    _fxShakeDuration = atLeastOneUpdate(duration);
    _fxShakeComplete = std::move(onComplete);
    // No axes means both axes.
    _fxShakeAxes = axes ? std::move(axes) : VwAxes::XY();
}

void VwCamera::stopFX() {
    // Zeroes the flash, the fade's alpha and the shake without running their callbacks, then puts
    // flashSprite back at rest.
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    updateFlashSpritePosition();
}

void VwCamera::updateFlash(double elapsed) {
    if (_fxFlashAlpha <= 0) return;
    // A duration of 0.5 at 60 updates a second lowers alpha by 1/30 per update, so the flash lasts
    // 30 updates.
    _fxFlashAlpha -= elapsed / _fxFlashDuration;
    // Not clamped: at or below 0 the flash has ended, so the callback runs once.
    if (_fxFlashAlpha <= 0) finish(_fxFlashComplete);
}

void VwCamera::updateFade(double elapsed) {
    if (_fxFadeCompleted) return;
    // The same per-update fraction of the duration as a flash. The alpha is clamped at its end,
    // and the fade completes once.
    const double step = elapsed / _fxFadeDuration;
    if (_fxFadeIn) {
        _fxFadeAlpha -= step;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            completeFade();
        }
    } else {
        _fxFadeAlpha += step;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            completeFade();
        }
    }
}

void VwCamera::completeFade() {
    // Marked completed before the callback runs, so the callback may start a new fade.
    _fxFadeCompleted = true;
    finish(_fxFadeComplete);
}

void VwCamera::updateShake(double elapsed) {
    if (_fxShakeDuration <= 0) return;
    // The duration counts down in the same units as elapsed.
    _fxShakeDuration -= elapsed;
    // The display was put back at rest before this step, so an ended shake leaves it there.
    if (_fxShakeDuration <= 0) {
        finish(_fxShakeComplete);
        return;
    }
    const double i = _fxShakeIntensity;
    // Each axis that is not excluded gets a random shift within ± intensity × size, scaled by zoom
    // and window scale. Intensity 0.05 with width 640 allows up to ±32 units, or ±64 at zoom 2,
    // with a window scale of 1.
    if (_fxShakeAxes != VwAxes::Y())
        flashSprite->set_x(flashSprite->get_x() +
                           VwG::random->float_(-i * width_, i * width_) * zoom_ * windowScaleX());
    if (_fxShakeAxes != VwAxes::X())
        flashSprite->set_y(flashSprite->get_y() +
                           VwG::random->float_(-i * height_, i * height_) * zoom_ * windowScaleY());
}

void VwCamera::drawFX() {
    if (!canvas) return;
    const Ref<platform::Graphics> graphics = canvas->get_graphics();
    // The fade is drawn after the flash, so it covers it.
    if (_fxFlashAlpha > 0) fill(_fxFlashColor, true, overlayAlpha(_fxFlashColor, _fxFlashAlpha), graphics);
    if (_fxFadeAlpha > 0) fill(_fxFadeColor, true, overlayAlpha(_fxFadeColor, _fxFadeAlpha), graphics);
}

RUNTIME_DEFINE_CLASS(VwCamera) {
    // Exposes the camera by name. The lists after flash, fade, shake and fill are their default
    // arguments for calls by name, such as a white one-second flash.
    return runtime::ClassBuilder<Self>("velder.VwCamera", &VwBasic::staticClass())
        .constructor<int32_t, int32_t, int32_t, int32_t, double>()
        .property(RT_PROP(x))
        .property(RT_PROP(y))
        .field(RT(scaleX))
        .field(RT(scaleY))
        .field(RT(totalScaleX))
        .field(RT(totalScaleY))
        .field(RT(target))
        .field(RT(targetOffset))
        .field(RT(style))
        .property(RT_PROP(followLerp))
        .field(RT(deadzone))
        .field(RT(minScrollX))
        .field(RT(maxScrollX))
        .field(RT(minScrollY))
        .field(RT(maxScrollY))
        .field(RT(scroll))
        .field(RT(bgColor))
        .field(RT(useBgAlphaBlending))
        .field(RT(flashSprite))
        .field(RT(pixelPerfectRender))
        .property(RT_PROP(width))
        .property(RT_PROP(height))
        .property(RT_PROP(zoom))
        .field(RT(viewOffsetX))
        .field(RT(viewOffsetY))
        .field(RT(viewOffsetWidth))
        .field(RT(viewOffsetHeight))
        .field(RT(viewWidth))
        .field(RT(viewHeight))
        .property(RT_PROP(alpha))
        .property(RT_PROP(angle))
        .property(RT_PROP(color))
        .property(RT_PROP(antialiasing))
        .field(RT(followLead))
        .field(RT(filtersEnabled))
        .field(RT(_flashOffset))
        .field(RT(_point))
        .field(RT(_filters))
        .field(RT(initialZoom))
        .field(RT(_scrollRect))
        .field(RT(_bounds))
        .field(RT(canvas))
        .field(RT(_currentDrawItem))
        .field(RT(_headOfDrawStack))
        .field(RT(_headTiles))
        .field(RT(_scrollTarget))
        .field(RT(_lastTargetPosition))
        .field(RT(_fxFlashColor))
        .field(RT(_fxFlashDuration))
        .field(RT(_fxFlashComplete))
        .field(RT(_fxFlashAlpha))
        .field(RT(_fxFadeColor))
        .field(RT(_fxFadeDuration))
        .field(RT(_fxFadeIn))
        .field(RT(_fxFadeComplete))
        .field(RT(_fxFadeCompleted))
        .field(RT(_fxFadeAlpha))
        .field(RT(_fxShakeIntensity))
        .field(RT(_fxShakeDuration))
        .field(RT(_fxShakeComplete))
        .field(RT(_fxShakeAxes))
        .field(RT(_headTriangles))
        .method(RT(update))
        .method(RT(destroy))
        .method(RT(set_visible))
        .method(RT(setScale))
        .method(RT(calcOffsetX))
        .method(RT(calcOffsetY))
        .method(RT(updateFlashOffset))
        .method(RT(updateFlashSpritePosition))
        .method(RT(updateScrollRect))
        .method(RT(updateInternalSpritePositions))
        .method(RT(onResize))
        .method(RT(setPosition))
        .method(RT(setSize))
        .method(RT(setFilters))
        .method(RT(setScrollBounds))
        .method(RT(setScrollBoundsRect))
        .method(RT(updateScroll))
        .method(RT(copyFrom))
        .method(RT(follow))
        .method(RT(updateFollow))
        .method(RT(snapToTarget))
        .method(RT(focusOn))
        .method(RT(flash), {static_cast<int32_t>(0xFFFFFFFF), 1.0})
        .method(RT(fade), {static_cast<int32_t>(0xFF000000), 1.0})
        .method(RT(shake), {0.05, 0.5, runtime::Dynamic(), true})
        .method(RT(stopFX))
        .method(RT(updateFlash))
        .method(RT(updateFade))
        .method(RT(updateShake))
        .method(RT(completeFade))
        .method(RT(fill), {runtime::Dynamic(), true, 1.0})
        .method(RT(containsPoint))
        .method(RT(transformRect))
        .method(RT(transformPoint))
        .method(RT(transformObject))
        .method(RT(drawPixels))
        .method(RT(copyPixels))
        .method(RT(startQuadBatch))
        .method(RT(drawTriangles))
        .method(RT(startTrianglesBatch))
        .method(RT(getNewDrawTrianglesItem))
        .method(RT(clearDrawStack))
        .method(RT(render))
        .method(RT(drawFX))
        .staticField(RT(defaultZoom))
        .staticField(RT(defaultCameras))
        .staticField(RT(_storageTilesHead))
        .staticField(RT(_storageTrianglesHead));
}

}  // namespace velder
