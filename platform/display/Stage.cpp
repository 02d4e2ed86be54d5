/*
 * Implements the root of the display list. It keeps the stage size apart from the window size,
 * renders frames into a reused bitmap, and turns window input into dispatched events. Each pointer
 * event first finds its target with mouseTarget, then updateOver sends MOUSE_OUT and MOUSE_OVER as
 * the target changes, and only then is the event itself sent. Held slots (over_ and pressed_) keep
 * a reference to their objects, and a press is matched against the later release to produce CLICK.
 * Rendering skips the background fill when the display list's first paint covers the frame
 * opaquely.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <array>

#include "platform/backend/Backend.h"
#include "platform/display/Sprite.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"
#include "platform/events/EventLoop.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/render/DrawList.h"

namespace platform {

namespace {
// When the stage is unfocused, effectiveFrameRate caps the rate at this value.
constexpr double UNFOCUSED_FRAME_RATE = 10;

// These tables are indexed by button number 0 to 2, which mouseButton enforces before indexing.
const std::array<const std::string*, 3> BUTTON_DOWN = {&MouseEvent::MOUSE_DOWN, &MouseEvent::MIDDLE_MOUSE_DOWN,
                                                       &MouseEvent::RIGHT_MOUSE_DOWN};
const std::array<const std::string*, 3> BUTTON_UP = {&MouseEvent::MOUSE_UP, &MouseEvent::MIDDLE_MOUSE_UP,
                                                     &MouseEvent::RIGHT_MOUSE_UP};

// What the display list paints first into a frame: nothing yet, an opaque fill over all of it, or
// anything else.
enum class FirstPaint { NOTHING, COVER, OTHER };

FirstPaint firstPaintOfChildren(const DisplayObjectContainer& container, const DrawState& state,
                                const Rectangle& frame);

// A nullopt state means the object contributes nothing. A sprite with a non-empty drawing is
// judged by that drawing alone, and its children are not examined.
FirstPaint firstPaint(const DisplayObject& object, const DrawState& parentState, const Rectangle& frame) {
    const std::optional<DrawState> state = object.stateWithin(parentState);
    if (!state) return FirstPaint::NOTHING;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container) return FirstPaint::OTHER;  // bitmaps and text paint in their own ways
    if (const auto* sprite = dynamic_cast<const Sprite*>(container); sprite && !sprite->get_graphics()->empty())
        return sprite->get_graphics()->opensWithOpaqueCover(*state, frame) ? FirstPaint::COVER : FirstPaint::OTHER;
    return firstPaintOfChildren(*container, *state, frame);
}

// Children are checked in index order, and the first that paints anything decides. For example, if
// child 0 returns NOTHING and child 1 is a sprite opening with an opaque cover, the result is
// COVER.
FirstPaint firstPaintOfChildren(const DisplayObjectContainer& container, const DrawState& state,
                                const Rectangle& frame) {
    for (int32_t i = 0; i < container.get_numChildren(); ++i)
        if (const FirstPaint paint = firstPaint(*container.getChildAt(i), state, frame); paint != FirstPaint::NOTHING)
            return paint;
    return FirstPaint::NOTHING;
}

}  // namespace

// Negative sizes clamp to 0 and only the low 24 bits of the colour are kept. The window size
// starts equal to the stage size, and the first frame is already filled with the opaque stage
// colour.
Stage::Stage(int width, int height, uint32_t color, Backend* backend)
    : align(StageAlign::TOP_LEFT),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      windowWidth_(width_),
      windowHeight_(height_),
      color_(color & 0xFFFFFF),
      scaleMode_(StageScaleMode::NO_SCALE),
      displayState_(StageDisplayState::NORMAL),
      frame_(runtime::make<BitmapData>(width_, height_, false, 0xFF000000 | color_)),
      enterFrame_(runtime::make<Event>(Event::ENTER_FRAME)),
      backend_(backend) {
    setStage(this);
}

// Only NO_SCALE snaps the stage size to the window. Other modes keep whatever stage size was last
// set.
void Stage::set_scaleMode(const std::string& mode) {
    scaleMode_ = mode;
    if (mode == StageScaleMode::NO_SCALE) {
        width_ = windowWidth_;
        height_ = windowHeight_;
    }
}

void Stage::set_frameRate(double fps) {
    if (!(fps == fps)) return;  // NaN keeps the old rate
    // For example, 0 becomes 0.01 and 5000 becomes 1000.
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

// The state is validated first, so an invalid name throws even when nothing would change. Setting
// the current state again makes no backend call.
void Stage::set_displayState(const std::string& state) {
    if (state != StageDisplayState::NORMAL && state != StageDisplayState::FULL_SCREEN &&
        state != StageDisplayState::FULL_SCREEN_INTERACTIVE)
        throw runtime::Error("Invalid display state: " + state);
    if (state == displayState_) return;
    displayState_ = state;
    if (backend_) backend_->setDisplayState(state);
}

// With a backend, the resize is only requested from it. Without one, the new size is applied at
// once through windowResized.
void Stage::resize(int width, int height) {
    if (backend_)
        backend_->resizeWindow(width, height);
    else
        windowResized(width, height);
}

// For example, 60 fps unfocused runs at 10, while 5 fps stays 5.
double Stage::effectiveFrameRate() const { return focused_ ? frameRate_ : std::min(frameRate_, UNFOCUSED_FRAME_RATE); }

void Stage::runFrame() {
    EventLoop::runPumps();
    broadcastEnterFrame(*enterFrame_);
    // The reused event would otherwise hold its last target, this stage among them.
    enterFrame_->target = nullptr;
    enterFrame_->currentTarget = nullptr;
}

BitmapData& Stage::render() {
    // A size change replaces the bitmap with one already filled with the stage colour, so that
    // frame needs no background fill.
    const bool resized = frame_->get_width() != width_ || frame_->get_height() != height_;
    if (resized) frame_ = runtime::make<BitmapData>(width_, height_, false, 0xFF000000 | color_);
    render::DrawList::draw(*frame_, [&](render::DrawList& list) {
        // What the content leaves shows the stage; a new frame is filled with it already.
        if (!resized && firstPaintOfChildren(*this, DrawState{}, frame_->get_rect()) != FirstPaint::COVER)
            list.fillRect({0, 0, width_, height_}, 0xFF000000 | color_);
        // A zero-sized stage skips the content and only the fill, if any, is recorded.
        if (width_ > 0 && height_ > 0) DisplayObjectContainer::render(list, DrawState{});
    });
    return *frame_;
}

void Stage::keyEvent(bool down, int keyCode, int charCode, int keyLocation, bool ctrl, bool alt, bool shift) {
    auto event = runtime::make<KeyboardEvent>(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                                              charCode, keyCode, keyLocation, ctrl, alt, shift);
    // Keys go to the focused object only while it is still on this stage; otherwise the stage
    // receives them.
    InteractiveObject* target = focus && focus->get_stage() == this ? focus.get() : this;
    target->dispatchEvent(*event);
}

// If nothing is hit, or the stage itself is hit, the stage is the target.
InteractiveObject* Stage::mouseTarget(const Point& p) {
    DisplayObject* hit = hitLocal(p);
    if (!hit || hit == this) return this;
    // A container that keeps its children from the pointer takes their hits; the outermost wins.
    for (DisplayObject* o = hit->get_parent(); o && o != this; o = o->get_parent())
        if (!static_cast<DisplayObjectContainer*>(o)->mouseChildren) hit = o;
    // Next, the nearest InteractiveObject at or above the hit that has mouseEnabled set is chosen.
    for (DisplayObject* o = hit; o && o != this; o = o->get_parent())
        if (auto* io = dynamic_cast<InteractiveObject*>(o); io && io->mouseEnabled) return io;
    return this;
}

void Stage::sendMouse(InteractiveObject* target, const std::string& type, int delta) {
    // Local coordinates are computed for the target, while stageX and stageY keep the stage-space
    // pointer. buttonDown reflects the left button only.
    const Point local = target == this ? pointer_ : target->globalToLocal(pointer_);
    auto event = runtime::make<MouseEvent>(type, true, false, local.x, local.y, nullptr, false, false, false,
                                           buttonsDown_[0], delta);
    event->stageX = pointer_.x;
    event->stageY = pointer_.y;
    target->dispatchEvent(*event);
}

void Stage::hold(Held& held, InteractiveObject* object) {
    held.object = object;
    // Other objects are kept alive by the reference while they are held, but the stage keeps no
    // reference to itself.
    held.keep = runtime::Ref<InteractiveObject>(object == this ? nullptr : object);
}

// MOUSE_OUT precedes MOUSE_OVER, and it is skipped for a previous object that has since left this
// stage.
void Stage::updateOver(InteractiveObject* target) {
    if (over_.object == target) return;
    Held previous = over_;
    hold(over_, target);
    if (previous.object && previous.object->get_stage() == this) sendMouse(previous.object, MouseEvent::MOUSE_OUT);
    if (target) sendMouse(target, MouseEvent::MOUSE_OVER);
}

void Stage::mouseMove(double x, double y) {
    pointer_ = Point(x, y);
    // The target is referenced for the whole dispatch.
    runtime::Ref<InteractiveObject> target(mouseTarget(pointer_));
    updateOver(target.get());
    sendMouse(target.get(), MouseEvent::MOUSE_MOVE);
}

void Stage::mouseButton(int button, bool down, double x, double y) {
    if (button < 0 || button > 2) return;
    pointer_ = Point(x, y);
    runtime::Ref<InteractiveObject> target(mouseTarget(pointer_));
    updateOver(target.get());
    // The button state is updated before sending, so the left button's own event already carries
    // its new buttonDown.
    buttonsDown_[button] = down;
    sendMouse(target.get(), down ? *BUTTON_DOWN[button] : *BUTTON_UP[button]);
    if (down) {
        hold(pressed_[button], target.get());
        return;
    }
    // CLICK fires only for the left button when the release lands on the object that took the
    // press. The slot is cleared before CLICK is sent.
    const bool click = button == 0 && pressed_[0].object == target.get();
    hold(pressed_[button], nullptr);
    if (click) sendMouse(target.get(), MouseEvent::CLICK);
}

// The wheel uses the last pointer position and leaves the over-state unchanged.
void Stage::mouseWheel(int delta) {
    runtime::Ref<InteractiveObject> target(mouseTarget(pointer_));
    sendMouse(target.get(), MouseEvent::MOUSE_WHEEL, delta);
}

void Stage::mouseLeave() {
    // Clearing the over-state sends MOUSE_OUT to the last object. MOUSE_LEAVE then goes to the
    // stage alone, without bubbling.
    updateOver(nullptr);
    auto event = runtime::make<MouseEvent>(MouseEvent::MOUSE_LEAVE, false, false, pointer_.x, pointer_.y);
    dispatchEvent(*event);
}

void Stage::focusChanged(bool focused) {
    // The first report always dispatches, even when it matches the initial state. After that, only
    // changes dispatch: FOCUS_IN or FOCUS_OUT, then ACTIVATE or DEACTIVATE.
    if (focusReported_ && focused == focused_) return;
    focusReported_ = true;
    focused_ = focused;
    auto focusEvent = runtime::make<FocusEvent>(focused ? FocusEvent::FOCUS_IN : FocusEvent::FOCUS_OUT);
    dispatchEvent(*focusEvent);
    auto activation = runtime::make<Event>(focused ? Event::ACTIVATE : Event::DEACTIVATE);
    dispatchEvent(*activation);
}

void Stage::windowResized(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size after clamping sends no RESIZE. Otherwise RESIZE is sent in every scale
    // mode, though only NO_SCALE makes the stage size follow the window.
    if (width == windowWidth_ && height == windowHeight_) return;
    windowWidth_ = width;
    windowHeight_ = height;
    if (scaleMode_ == StageScaleMode::NO_SCALE) {
        width_ = width;
        height_ = height;
    }
    auto event = runtime::make<Event>(Event::RESIZE);
    dispatchEvent(*event);
}

// Places the scaled stage in the window. For a 400×400 stage in an 800×600 window, SHOW_ALL gives
// scale 1.5 and a 600×600 rect at (100, 0) when centred, while NO_BORDER gives scale 2 and 800×800
// at (0, -100). A zero stage dimension keeps scale 1.
Rectangle Stage::presentationRect() const {
    const double ww = windowWidth_, wh = windowHeight_, sw = width_, sh = height_;
    if (scaleMode_ == StageScaleMode::EXACT_FIT) return {0, 0, ww, wh};
    double scale = 1;
    if (sw > 0 && sh > 0) {
        if (scaleMode_ == StageScaleMode::SHOW_ALL) scale = std::min(ww / sw, wh / sh);
        if (scaleMode_ == StageScaleMode::NO_BORDER) scale = std::max(ww / sw, wh / sh);
    }
    const double w = sw * scale, h = sh * scale;
    auto place = [&](char before, char after, double room, double size) {
        // If align holds both letters, the left or top one wins.
        if (align.find(before) != std::string::npos) return 0.0;
        if (align.find(after) != std::string::npos) return room - size;
        return (room - size) / 2;
    };
    // NO_SCALE always sits at the origin, whatever align holds.
    if (scaleMode_ == StageScaleMode::NO_SCALE) return {0, 0, w, h};
    return {place('L', 'R', ww, w), place('T', 'B', wh, h), w, h};
}

// Inverts presentationRect. In the SHOW_ALL example above, window point (400, 300) maps to stage
// point (200, 200). A degenerate rect returns the point unchanged.
Point Stage::windowToStage(double x, double y) const {
    const Rectangle r = presentationRect();
    if (r.width <= 0 || r.height <= 0) return {x, y};
    return {(x - r.x) * width_ / r.width, (y - r.y) * height_ / r.height};
}

void Stage::joystickEvent(JoystickEvent& event) { dispatchEvent(event); }

// stageWidth and stageHeight are registered as getters only, so they are read-only from dynamic
// code.
RUNTIME_DEFINE_CLASS(Stage) {
    return runtime::ClassBuilder<Self>("platform.display.Stage", &DisplayObjectContainer::staticClass())
        .field(RT(align))
        .field(RT(focus))
        .accessors(RT_ACCESSORS(scaleMode))
        .accessors(RT_GETTER(stageWidth))
        .accessors(RT_GETTER(stageHeight))
        .accessors(RT_ACCESSORS(color))
        .accessors(RT_ACCESSORS(frameRate))
        .accessors(RT_ACCESSORS(displayState))
        .method(RT(resize));
}

}  // namespace platform
