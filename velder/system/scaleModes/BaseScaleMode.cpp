/*
 * Implements the base scale mode, which places the game inside the window. onMeasure resets the
 * logical size to its initial values, then takes the measured size as both the game size and the
 * device size. From those it derives the scale as game size over logical size times the initial
 * zoom, aligns the offset on each axis and moves the game display there. The steps run in that
 * order because scale and offset read the sizes set just before them, and the align setters redo
 * only their own axis.
 */
#include "velder/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "platform/display/Sprite.h"
#include "runtime/Number.h"
#include "velder/VwG.h"

namespace velder {

namespace {

// Where a game of `game` pixels sits in `device` pixels along one axis: 0 (start), 1 (centre), 2 (end).
double alignedOffset(int32_t alignment, double device, double game) {
    // With a device size of 805 and a game size of 800, centre gives ceil(2.5) = 3 and end gives
    // 5. Any index other than 0 or 1 counts as end.
    switch (alignment) {
        case 0:
            return 0;
        case 1:
            return runtime::toInt(std::ceil((device - game) * 0.5));
        default:
            return device - game;
    }
}

// A logical size of 0 (before the game exists) leaves the scale at 1.
double ratioOf(double drawn, double logical) { return logical != 0 ? drawn / logical : 1; }

}  // namespace

BaseScaleMode::BaseScaleMode()
    : deviceSize(VwPoint::get()), gameSize(VwPoint::get()), scale(VwPoint::get()), offset(VwPoint::get()) {}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
    // The logical size is reset first, so the scale below is always measured against the initial
    // width and height.
    VwG::width = VwG::initialWidth;
    VwG::height = VwG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
    // A 1280-pixel window for a 640-wide game at zoom 1 gives scale.x 2. Here both offsets come
    // out 0, because the game and device sizes are set equal.
    scale->set_x(ratioOf(gameSize->x(), VwG::width * VwG::initialZoom));
    scale->set_y(ratioOf(gameSize->y(), VwG::height * VwG::initialZoom));
    updateOffsetX();
    updateOffsetY();
}

void BaseScaleMode::updateOffsetX() {
    // horizontalAlign_ must be set before this runs; its index picks the case in alignedOffset.
    offset->set_x(alignedOffset(horizontalAlign_->index(), deviceSize->x(), gameSize->x()));
}

void BaseScaleMode::updateOffsetY() {
    offset->set_y(alignedOffset(verticalAlign_->index(), deviceSize->y(), gameSize->y()));
}

void BaseScaleMode::updateGamePosition() {
    platform::Sprite* game = VwG::gameDisplay();
    // With no game display yet, the offsets are computed but nothing moves.
    if (!game) return;
    game->set_x(offset->x());
    game->set_y(offset->y());
}

runtime::Ref<VwHorizontalAlign> BaseScaleMode::set_horizontalAlign(const runtime::Ref<VwHorizontalAlign>& value) {
    horizontalAlign_ = value;
    // With no offset point the alignment is only stored; otherwise only this axis is recomputed
    // and the display moved.
    if (offset) {
        updateOffsetX();
        updateGamePosition();
    }
    return value;
}

runtime::Ref<VwVerticalAlign> BaseScaleMode::set_verticalAlign(const runtime::Ref<VwVerticalAlign>& value) {
    verticalAlign_ = value;
    if (offset) {
        updateOffsetY();
        updateGamePosition();
    }
    return value;
}

RUNTIME_DEFINE_CLASS(BaseScaleMode) {
    return runtime::ClassBuilder<Self>("velder.system.scaleModes.BaseScaleMode", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(deviceSize))
        .field(RT(gameSize))
        .field(RT(scale))
        .field(RT(offset))
        .property(RT_PROP(horizontalAlign))
        .property(RT_PROP(verticalAlign))
        .method(RT(onMeasure))
        .method(RT(updateGameSize))
        .method(RT(updateDeviceSize))
        .method(RT(updateScaleOffset))
        .method(RT(updateOffsetX))
        .method(RT(updateOffsetY))
        .method(RT(updateGamePosition));
}

}  // namespace velder
