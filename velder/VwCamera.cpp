#include "velder/VwCamera.h"

#include <utility>

#include "platform/display/Graphics.h"
#include "platform/display/Transform.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/graphics/tile/VwDrawTrianglesItem.h"
#include "velder/math/VwMath.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwColorTransformUtil.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::Ref;

// Constant-initialised: the camera front end, made during start-up, installs its list.
VwCameraListRef VwCamera::defaultCameras;
double VwCamera::defaultZoom = 1.0;
Ref<VwDrawTilesItem> VwCamera::_storageTilesHead;
Ref<VwDrawTrianglesItem> VwCamera::_storageTrianglesHead;

VwCamera::VwCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
    : targetOffset(VwPoint::get()),
      followLerp(VwG::updateFramerate() != 0 ? 60.0 / VwG::updateFramerate() : 1.0),
      scroll(VwPoint::get()),
      flashSprite(runtime::make<platform::Sprite>()),
      followLead(VwPoint::get()),
      _flashOffset(VwPoint::get()),
      _point(VwPoint::get()),
      _scrollRect(runtime::make<platform::Sprite>()),
      _bounds(VwRect::get()),
      _helperMatrix(runtime::make<VwMatrix>()),
      argWidth_(width),
      argHeight_(height),
      argZoom_(zoom) {
    // The position waits for init, where the setters can place the display tree.
    this->x_ = x;
    this->y_ = y;
}

// The stack's batches link forwards and back: a camera dropped without destroy gives them
// back to the free list, where nothing links them.
VwCamera::~VwCamera() { clearDrawStack(); }

void VwCamera::init() {
    const double startX = x_, startY = y_;
    x_ = y_ = 0;
    set_x(startX);
    set_y(startY);
    set_width(argWidth_ > 0 ? argWidth_ : VwG::width);
    set_height(argHeight_ > 0 ? argHeight_ : VwG::height);
    flashSprite->addChild(_scrollRect);
    _scrollRect->set_scrollRect(runtime::make<platform::Rectangle>());
    pixelPerfectRender = VwG::renderBlit;
    canvas = runtime::make<platform::Sprite>();
    _scrollRect->addChild(canvas);
    set_color(0xFFFFFFFF);
    initialZoom = zoom_ = argZoom_ == 0 ? defaultZoom : argZoom_;
    setScale(zoom_, zoom_);
    updateScrollRect();
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();
    bgColor = defaultBgColor();
}

VwColor VwCamera::defaultBgColor() { return VwG::camera ? VwG::camera->bgColor : VwColor(0xFF000000); }

void VwCamera::setDefaultBgColor(VwColor color) {
    if (!defaultCameras) return;
    for (size_t i = 0; i < defaultCameras->size(); ++i)
        if (const Ref<VwCamera>& camera = (*defaultCameras)[i]) camera->bgColor = color;
}

double VwCamera::windowScaleX() { return windowScale ? windowScale->x() : 1.0; }
double VwCamera::windowScaleY() { return windowScale ? windowScale->y() : 1.0; }

void VwCamera::update(double) {
    updateScroll();
    flashSprite->set_filters(filtersEnabled ? _filters : runtime::Dynamic());
    updateFlashSpritePosition();
}

void VwCamera::destroy() {
    if (flashSprite && _scrollRect && flashSprite->contains(_scrollRect)) flashSprite->removeChild(_scrollRect);
    if (canvas) {
        if (_scrollRect && _scrollRect->contains(canvas)) _scrollRect->removeChild(canvas);
        for (int32_t i = canvas->get_numChildren(); i > 0; --i) canvas->removeChildAt(0);
        canvas = nullptr;
    }
    if (_headOfDrawStack) clearDrawStack();
    _helperMatrix = nullptr;
    _bounds = nullptr;
    scroll = VwDestroyUtil::put(scroll);
    targetOffset = VwDestroyUtil::put(targetOffset);
    deadzone = VwDestroyUtil::put(deadzone);
    target = nullptr;
    flashSprite = nullptr;
    _scrollRect = nullptr;
    VwBasic::destroy();
}

bool VwCamera::set_visible(bool value) {
    if (flashSprite) flashSprite->set_visible(value);
    return visible_ = value;
}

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

double VwCamera::set_zoom(double value) {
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

VwColor VwCamera::set_color(VwColor value) {
    color_ = value;
    if (canvas) {
        auto transform = canvas->get_transform();
        auto colorTransform = transform->get_colorTransform();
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
    totalScaleX = scaleX * windowScaleX();
    totalScaleY = scaleY * windowScaleY();
    calcOffsetX();
    calcOffsetY();
    updateScrollRect();
    updateInternalSpritePositions();
    if (resizedSignal) resizedSignal->dispatch(Ref<VwCamera>(this));
}

void VwCamera::calcOffset(int32_t size, double scale, double z0, double& offset, double& offsetEnd, double& view) {
    offset = 0.5 * size * (scale - z0) / scale;
    offsetEnd = size - offset;
    view = size - 2 * offset;
}

void VwCamera::calcOffsetX() { calcOffset(width_, scaleX, initialZoom, viewOffsetX, viewOffsetWidth, viewWidth); }
void VwCamera::calcOffsetY() { calcOffset(height_, scaleY, initialZoom, viewOffsetY, viewOffsetHeight, viewHeight); }

void VwCamera::updateFlashOffset() {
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
    rect->setTo(0, 0, width_ * initialZoom * windowScaleX(), height_ * initialZoom * windowScaleY());
    _scrollRect->set_scrollRect(rect);
    _scrollRect->set_x(-0.5 * rect->width);
    _scrollRect->set_y(-0.5 * rect->height);
}

void VwCamera::updateInternalSpritePositions() {
    if (!canvas) return;
    canvas->set_x(-0.5 * width_ * (scaleX - initialZoom) * windowScaleX());
    canvas->set_y(-0.5 * height_ * (scaleY - initialZoom) * windowScaleY());
    canvas->set_scaleX(totalScaleX);
    canvas->set_scaleY(totalScaleY);
}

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

void VwCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                               std::optional<double> maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    updateScroll();
}

void VwCamera::setScrollBoundsRect(double rx, double ry, double rwidth, double rheight, bool updateWorld) {
    if (updateWorld) VwG::worldBounds->set(rx, ry, rwidth, rheight);
    setScrollBounds(rx, rx + rwidth, ry, ry + rheight);
}

void VwCamera::updateScroll() {
    const double z = zoom_ / VwG::initialZoom;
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
    scroll->set_x(clamp(scroll->x(), shifted(minScrollX, -marginX), shifted(maxScrollX, marginX - width_)));
    scroll->set_y(clamp(scroll->y(), shifted(minScrollY, -marginY), shifted(maxScrollY, marginY - height_)));
}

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

void VwCamera::fill(VwColor fillColor, bool, double fxAlpha, const Ref<platform::Graphics>& graphics) {
    if (fxAlpha == 0) return;
    platform::Graphics& g = graphics ? *graphics : *canvas->get_graphics();
    g.beginFill(fillColor.value & 0xFFFFFF, fxAlpha);
    g.drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    g.endFill();
}

bool VwCamera::containsPoint(const Ref<VwPoint>& point, double pw, double ph) const {
    return point->x() + pw > viewOffsetX && point->x() < viewOffsetWidth && point->y() + ph > viewOffsetY &&
           point->y() < viewOffsetHeight;
}

Ref<platform::DisplayObject> VwCamera::transformObject(const Ref<platform::DisplayObject>& object) const {
    object->set_scaleX(object->get_scaleX() * totalScaleX);
    object->set_scaleY(object->get_scaleY() * totalScaleY);
    object->set_x(object->get_x() - scroll->x() * totalScaleX);
    object->set_y(object->get_y() - scroll->y() * totalScaleY);
    object->set_x(object->get_x() - 0.5 * width_ * (scaleX - initialZoom) * windowScaleX());
    object->set_y(object->get_y() - 0.5 * height_ * (scaleY - initialZoom) * windowScaleY());
    return object;
}

void VwCamera::drawPixels(const Ref<VwFrame>& frame, const Ref<platform::BitmapData>&, const Ref<VwMatrix>& matrix,
                          const Ref<platform::ColorTransform>& transform, std::optional<platform::BlendMode> blend,
                          bool smoothing, const Ref<runtime::Object>& shader) {
    const bool colored = transform && VwColorTransformUtil::hasRGBMultipliers(transform.get());
    const bool hasOffsets = transform && VwColorTransformUtil::hasRGBAOffsets(transform.get());
    startQuadBatch(frame->parent, colored, hasOffsets, blend, smoothing, shader)->addQuad(frame, matrix, transform);
}

void VwCamera::copyPixels(const Ref<VwFrame>& frame, const Ref<platform::BitmapData>&, const Ref<platform::Rectangle>&,
                          const Ref<platform::Point>& destPoint, const Ref<platform::ColorTransform>& transform,
                          std::optional<platform::BlendMode> blend, bool smoothing,
                          const Ref<runtime::Object>& shader) {
    _helperMatrix->identity();
    _helperMatrix->translate(destPoint->x + frame->offset->x(), destPoint->y + frame->offset->y());
    const bool colored = transform && VwColorTransformUtil::hasRGBMultipliers(transform.get());
    const bool hasOffsets = transform && VwColorTransformUtil::hasRGBAOffsets(transform.get());
    startQuadBatch(frame->parent, colored, hasOffsets, blend, smoothing, shader)
        ->addQuad(frame, _helperMatrix, transform);
}

namespace {

// An item from the free list, reset, or a new one.
template <class Item>
Ref<Item> takeFreeItem(Ref<Item>& storage) {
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
    const int32_t blending = VwDrawBaseItem::blendToInt(blend);
    if (_currentDrawItem && _currentDrawItem->type == VwDrawItemType::TILES()) {
        VwDrawTilesItem& head = *_headTiles;
        if (head.graphics == graphic && head.colored == colored && head.hasColorOffsets == hasColorOffsets &&
            head.blending == blending && head.antialiasing == smooth && head.shader == shader)
            return _headTiles;
    }
    Ref<VwDrawTilesItem> item = takeFreeItem(_storageTilesHead);
    item->graphics = graphic;
    item->antialiasing = smooth;
    item->colored = colored;
    item->hasColorOffsets = hasColorOffsets;
    item->blending = blending;
    item->shader = shader;
    item->nextTyped = _headTiles;
    _headTiles = item;
    linkItem(item.get());
    return item;
}

void VwCamera::linkItem(VwDrawBaseItem* item) {
    if (!_headOfDrawStack) _headOfDrawStack = Ref<VwDrawBaseItem>(item);
    if (_currentDrawItem) _currentDrawItem->next = Ref<VwDrawBaseItem>(item);
    _currentDrawItem = Ref<VwDrawBaseItem>(item);
}

Ref<VwDrawTrianglesItem> VwCamera::startTrianglesBatch(const Ref<VwGraphic>& graphic, bool smoothing, bool isColored,
                                                       std::optional<platform::BlendMode> blend) {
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
    _bounds->set(0, 0, width_, height_);
    startTrianglesBatch(graphic, smoothing, !colors.empty(), blend)
        ->addTriangles(vertices, indices, uvtData, colors, position, _bounds);
}

void VwCamera::clearDrawStack() {
    releaseItems(_headTiles, _storageTilesHead);
    releaseItems(_headTriangles, _storageTrianglesHead);
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
}

void VwCamera::render() {
    const Ref<VwCamera> self(this);
    for (VwDrawBaseItem* item = _headOfDrawStack.get(); item; item = item->next.get()) item->render(self);
}

// The flash and fade overlays belong to the camera effects.
void VwCamera::drawFX() {}
void VwCamera::flash(VwColor, double, runtime::Function<void()>, bool) {}
void VwCamera::fade(VwColor, double, bool, runtime::Function<void()>, bool) {}
void VwCamera::shake(double, double, runtime::Function<void()>, bool) {}

RUNTIME_DEFINE_CLASS(VwCamera) {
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
        .field(RT(followLerp))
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
        .field(RT(_helperMatrix))
        .field(RT(_currentDrawItem))
        .field(RT(_headOfDrawStack))
        .field(RT(_headTiles))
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
