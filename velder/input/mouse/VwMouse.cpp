/*
 * Tracks the mouse for the game: three VwMouseButton objects fed by stage listeners, the wheel,
 * the pointer in game coordinates, and a cursor drawn either by the system or as a Bitmap inside
 * cursorContainer. update() runs each frame to read the pointer, move the cursor sprite, advance
 * the buttons and age the wheel value. visible_ and useSystemCursor_ together choose the cursor
 * shown, and focus changes save and restore that choice. record() and playback() share the _last
 * fields. Most methods return at once while _leftButton is null.
 */
#include "velder/input/mouse/VwMouse.h"

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/geom/Point.h"
#include "platform/ui/Mouse.h"
#include "velder/VwG.h"
#include "velder/input/MouseRecord.h"
#include "velder/input/StageListeners.h"
#include "velder/input/mouse/GraphicCursor.h"
#include "velder/input/mouse/VwMouseButton.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using platform::MouseEvent;
using runtime::make;
using runtime::Ref;

namespace {

// The stage's listeners, one per event type; equal for the same mouse so they can be removed by identity.
struct Listening {
    const std::string* type;
    // Captureless lambdas convert to this pointer; the mouse comes in as an argument, so one
    // static table serves every VwMouse.
    void (*call)(VwMouse&, platform::Event&);
};

}  // namespace

VwMouse::VwMouse(Ref<platform::Sprite> container) : cursorContainer(std::move(container)) {
    // The container moves under the pointer, so mouse handling is turned off on it and its
    // children.
    if (cursorContainer) {
        cursorContainer->mouseChildren = false;
        cursorContainer->mouseEnabled = false;
    }
    _leftButton = make<VwMouseButton>(VwMouseButtonID::LEFT);
    _middleButton = make<VwMouseButton>(VwMouseButtonID::MIDDLE);
    _rightButton = make<VwMouseButton>(VwMouseButtonID::RIGHT);
    // Listening starts only after all three buttons exist, since every handler dereferences one of
    // them.
    listen(true);
    platform::Mouse::hide();
}

// The listeners hold this, so they come off before the object goes.
VwMouse::~VwMouse() { listen(false); }

void VwMouse::listen(bool on) {
    static const Listening listening[] = {
        {&MouseEvent::MOUSE_DOWN, [](VwMouse& m, platform::Event&) { m._leftButton->onDown(); }},
        {&MouseEvent::MOUSE_UP, [](VwMouse& m, platform::Event&) { m._leftButton->onUp(); }},
        {&MouseEvent::MIDDLE_MOUSE_DOWN, [](VwMouse& m, platform::Event&) { m._middleButton->onDown(); }},
        {&MouseEvent::MIDDLE_MOUSE_UP, [](VwMouse& m, platform::Event&) { m._middleButton->onUp(); }},
        {&MouseEvent::RIGHT_MOUSE_DOWN, [](VwMouse& m, platform::Event&) { m._rightButton->onDown(); }},
        {&MouseEvent::RIGHT_MOUSE_UP, [](VwMouse& m, platform::Event&) { m._rightButton->onUp(); }},
        {&MouseEvent::MOUSE_LEAVE, [](VwMouse& m, platform::Event&) { m.onMouseLeave(); }},
        {&MouseEvent::MOUSE_WHEEL,
         [](VwMouse& m, platform::Event& e) {
             // Only a MouseEvent carries delta; any other event of this type is ignored.
             if (auto* wheelEvent = dynamic_cast<MouseEvent*>(&e)) m.onMouseWheel(wheelEvent->delta);
         }},
    };
    // Each entry is wrapped in a closure holding this and its function pointer; the same static
    // table serves both adding and removing.
    listenOnStage(_stage, on, this, listening,
                  [this](const Listening& l) { return [this, call = l.call](platform::Event& e) { call(*this, e); }; });
}

// A missing button reads as not being in any state.
bool VwMouse::buttonState(const Ref<VwMouseButton>& button, int32_t state) const {
    return button && button->hasState(state);
}

bool VwMouse::get_pressed() const { return buttonState(_leftButton, VwInputState::PRESSED); }
bool VwMouse::get_justPressed() const { return buttonState(_leftButton, VwInputState::JUST_PRESSED); }
bool VwMouse::get_justReleased() const { return buttonState(_leftButton, VwInputState::JUST_RELEASED); }
int32_t VwMouse::get_justPressedTimeInTicks() const { return _leftButton ? _leftButton->justPressedTimeInTicks : 0; }
bool VwMouse::get_pressedRight() const { return buttonState(_rightButton, VwInputState::PRESSED); }
bool VwMouse::get_justPressedRight() const { return buttonState(_rightButton, VwInputState::JUST_PRESSED); }
bool VwMouse::get_justReleasedRight() const { return buttonState(_rightButton, VwInputState::JUST_RELEASED); }
int32_t VwMouse::get_justPressedTimeInTicksRight() const {
    return _rightButton ? _rightButton->justPressedTimeInTicks : 0;
}
bool VwMouse::get_pressedMiddle() const { return buttonState(_middleButton, VwInputState::PRESSED); }
bool VwMouse::get_justPressedMiddle() const { return buttonState(_middleButton, VwInputState::JUST_PRESSED); }
bool VwMouse::get_justReleasedMiddle() const { return buttonState(_middleButton, VwInputState::JUST_RELEASED); }
int32_t VwMouse::get_justPressedTimeInTicksMiddle() const {
    return _middleButton ? _middleButton->justPressedTimeInTicks : 0;
}

void VwMouse::update() {
    if (!_leftButton) return;
    // With no game sprite the pointer is taken as (0, 0).
    platform::Sprite* game = VwG::gameDisplay();
    // The stage pointer in the game sprite: one inverse of the game's transform serves both axes.
    const platform::Point pointer =
        game ? game->globalToLocal(platform::Stage::pointerOf(game->get_stage())) : platform::Point(0, 0);
    setGlobalScreenPositionUnsafe(pointer.x, pointer.y);
    if (visible_ && cursorContainer) {
        cursorContainer->set_x(pointer.x);
        cursorContainer->set_y(pointer.y);
    }
    // The middle and right buttons are not null-checked: they are created and destroyed together
    // with the left one, which was checked above.
    _leftButton->update();
    _middleButton->update();
    _rightButton->update();
    // A wheel delta lives for one frame. The event sets wheel and _wheelUsed, the next update only
    // clears the flag, and the update after that sets wheel to 0. A delta of 3 arriving before
    // frame N reads 3 through frame N and 0 from frame N+1.
    const bool wheelUsed = _wheelUsed;
    _wheelUsed = false;
    if (!wheelUsed) wheel = 0;
}

void VwMouse::reset() {
    for (const auto& button : {_leftButton, _middleButton, _rightButton})
        if (button) button->reset();
}

void VwMouse::onFocus() {
    if (!_leftButton) return;
    reset();
    // The system-cursor choice goes first because hideSystemCursor shows the container only when
    // visible_ is set, and visible_ still holds the value onFocusLost left. set_visible then shows
    // the container.
    set_useSystemCursor(useSystemCursor_);
    set_visible(_visibleWhenFocusLost);
}

void VwMouse::onFocusLost() {
    if (!_leftButton) return;
    // onFocus restores this saved value; the system cursor is shown so the pointer stays visible
    // outside the game.
    _visibleWhenFocusLost = visible_;
    if (visible_) set_visible(false);
    platform::Mouse::show();
}

void VwMouse::onMouseLeave(const runtime::Dynamic&) {
    if (!_leftButton) return;
    // Leaving the stage releases the right and middle buttons; the left button is not touched
    // here.
    _rightButton->onUp();
    _middleButton->onUp();
}

void VwMouse::onMouseWheel(int32_t delta) {
    if (!enabled || !_leftButton) return;
    _wheelUsed = true;
    wheel = delta;
}

void VwMouse::onGameStart() {
    if (!_leftButton) return;
    _gameStarted = true;
    // Reapplies the stored visibility so the cursor matches it once the game has started.
    set_visible(visible_);
}

bool VwMouse::set_visible(bool value) {
    // The cursor is shown or hidden before visible_ is stored, so during that call visible_ still
    // holds the old value. A mouse without buttons only stores the value.
    if (_leftButton) value ? showCursor() : hideCursor();
    return visible_ = value;
}

bool VwMouse::set_useSystemCursor(bool value) {
    if (_leftButton) value ? showSystemCursor() : hideSystemCursor();
    return useSystemCursor_ = value;
}

void VwMouse::showSystemCursor() {
    if (cursorContainer) cursorContainer->set_visible(false);
    platform::Mouse::show();
}

void VwMouse::hideSystemCursor() {
    if (cursorContainer && visible_) cursorContainer->set_visible(true);
    platform::Mouse::hide();
}

void VwMouse::hideCursor() {
    if (cursorContainer) cursorContainer->set_visible(false);
    platform::Mouse::hide();
}

void VwMouse::showCursor() {
    if (useSystemCursor_) {
        platform::Mouse::show();
        return;
    }
    // The built-in cursor is loaded the first time a custom cursor is shown.
    if (!_cursor) load();
    if (cursorContainer) cursorContainer->set_visible(true);
    platform::Mouse::hide();
}

void VwMouse::placeCursor(Ref<platform::Bitmap> cursor, double scale, int32_t xOffset, int32_t yOffset) {
    if (!cursorContainer) return;
    // The old cursor comes off first, so the container holds one cursor at a time; a null bitmap
    // falls back to the built-in GraphicCursor.
    VwDestroyUtil::removeChild(cursorContainer, _cursor);
    _cursor = cursor ? std::move(cursor) : make<platform::Bitmap>(make<GraphicCursor>(0, 0));
    // Offsets are in the container's space, which sits at the pointer: xOffset -4 and yOffset -4
    // draw the image's corner 4 pixels up and left of the pointer, whatever the scale.
    _cursor->set_x(xOffset);
    _cursor->set_y(yOffset);
    _cursor->set_scaleX(scale);
    _cursor->set_scaleY(scale);
    cursorContainer->addChild(_cursor);
}

void VwMouse::load(const runtime::Dynamic& graphic, double scale, int32_t xOffset, int32_t yOffset) {
    Ref<platform::Bitmap> cursor;
    // A BitmapData is used directly and a string is looked up as an asset name. Any other value
    // leaves cursor null, which gives the built-in cursor.
    if (auto bitmapData = graphic.as<platform::BitmapData>()) {
        cursor = make<platform::Bitmap>(bitmapData);
    } else if (graphic.isString()) {
        cursor = make<platform::Bitmap>(platform::Assets::getBitmapData(graphic.asString(), false));
    }
    placeCursor(cursor, scale, xOffset, yOffset);
}

void VwMouse::loadClass(const runtime::ClassInfo* graphicClass, double scale, int32_t xOffset, int32_t yOffset) {
    // An instance that is a BitmapData goes through load; anything else is placed as a Bitmap.
    // With no class, made stays null and the built-in cursor is used.
    Ref<runtime::Object> made = graphicClass ? graphicClass->create() : nullptr;
    if (auto bitmapData = runtime::cast<platform::BitmapData>(made))
        load(runtime::Dynamic(bitmapData), scale, xOffset, yOffset);
    else
        placeCursor(runtime::cast<platform::Bitmap>(made), scale, xOffset, yOffset);
}

void VwMouse::unload() {
    if (!_cursor || !cursorContainer) return;
    // A shown container gets the built-in cursor instead of going empty. A hidden one drops its
    // cursor, and showCursor loads one again when needed.
    if (cursorContainer->get_visible()) {
        load();
    } else {
        VwDestroyUtil::removeChild(cursorContainer, _cursor);
        _cursor = nullptr;
    }
}

Ref<MouseRecord> VwMouse::record() {
    if (!_leftButton) return nullptr;
    const int32_t button = _leftButton->current;
    // Nothing is recorded when position, left-button state and wheel all match the last record.
    // Staying at (100, 50) with the button up gives null; moving to (101, 50) gives a record
    // holding all four values.
    if (_globalScreenX == _lastX && _globalScreenY == _lastY && button == _lastLeftButtonState && wheel == _lastWheel)
        return nullptr;
    _lastX = _globalScreenX;
    _lastY = _globalScreenY;
    _lastLeftButtonState = button;
    _lastWheel = wheel;
    return make<MouseRecord>(_globalScreenX, _globalScreenY, button, wheel);
}

void VwMouse::playback(const Ref<MouseRecord>& record) {
    if (!record || !_leftButton) return;
    // States at or above PRESSED count as down, and states at or below RELEASED count as up. A
    // replayed release after a press sends a real MOUSE_UP to the stage at the recorded point
    // before current is overwritten, so up listeners run during playback. Setting
    // _lastLeftButtonState also moves record()'s baseline.
    const bool wasDown = _lastLeftButtonState >= VwInputState::PRESSED;
    if (wasDown && record->button <= VwInputState::RELEASED && _stage) {
        MouseEvent up(MouseEvent::MOUSE_UP, true, false, record->x, record->y);
        _stage->dispatchEvent(up);
    }
    _leftButton->current = record->button;
    _lastLeftButtonState = record->button;
    wheel = record->wheel;
    _globalScreenX = record->x;
    _globalScreenY = record->y;
    updatePositions();
}

void VwMouse::destroy() {
    // Listeners come off first so no event reaches the buttons while they are destroyed.
    listen(false);
    // The container is shared with whatever mouse comes next: the cursor goes with this one.
    VwDestroyUtil::removeChild(cursorContainer, _cursor);
    cursorContainer = nullptr;
    _cursor = nullptr;
    _leftButton = VwDestroyUtil::destroy(_leftButton);
    _middleButton = VwDestroyUtil::destroy(_middleButton);
    _rightButton = VwDestroyUtil::destroy(_rightButton);
    _cursorBitmapData = VwDestroyUtil::dispose(_cursorBitmapData);
}

// load gets defaults of scale 1 and no offset, so a script call with no arguments gives the
// built-in cursor.
RUNTIME_DEFINE_CLASS(VwMouse) {
    return runtime::ClassBuilder<Self>("velder.input.mouse.VwMouse", &VwPointer::staticClass())
        .constructor<Ref<platform::Sprite>>()
        .field(RT(enabled))
        .field(RT(wheel))
        .field(RT(cursorContainer))
        .property(RT_PROP(visible))
        .property(RT_PROP(useSystemCursor))
        .field(RT(_leftButton))
        .field(RT(_middleButton))
        .field(RT(_rightButton))
        .field(RT(_cursor))
        .field(RT(_cursorBitmapData))
        .field(RT(_wheelUsed))
        .field(RT(_visibleWhenFocusLost))
        .field(RT(_lastX))
        .field(RT(_lastY))
        .field(RT(_lastWheel))
        .field(RT(_lastLeftButtonState))
        .field(RT(_stage))
        .accessors(RT_GETTER(pressed))
        .accessors(RT_GETTER(justPressed))
        .accessors(RT_GETTER(justReleased))
        .accessors(RT_GETTER(justPressedTimeInTicks))
        .accessors(RT_GETTER(pressedRight))
        .accessors(RT_GETTER(justPressedRight))
        .accessors(RT_GETTER(justReleasedRight))
        .accessors(RT_GETTER(justPressedTimeInTicksRight))
        .accessors(RT_GETTER(pressedMiddle))
        .accessors(RT_GETTER(justPressedMiddle))
        .accessors(RT_GETTER(justReleasedMiddle))
        .accessors(RT_GETTER(justPressedTimeInTicksMiddle))
        .method(RT(destroy))
        .method(RT(reset))
        .method(RT(update))
        .method(RT(onFocus))
        .method(RT(onFocusLost))
        .method(RT(load), {runtime::Dynamic(), 1.0, 0, 0})
        .method(RT(loadClass), {runtime::Dynamic(), 1.0, 0, 0})
        .method(RT(unload))
        .method(RT(showCursor))
        .method(RT(hideCursor))
        .method(RT(showSystemCursor))
        .method(RT(hideSystemCursor))
        .method(RT(onMouseLeave))
        .method(RT(onMouseWheel))
        .method(RT(onGameStart))
        .method(RT(record))
        .method(RT(playback));
}

}  // namespace velder
