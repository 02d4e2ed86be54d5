/*
 * Runs a clickable icon sprite: the constructor keeps the icon and handler, init shows the icon
 * and subscribes the four mouse handlers, and destroy unsubscribes them. A click counts only when
 * the press and the release both land on the button; it flips the toggled state and then calls
 * upHandler. Hovering dims the alpha by 0.2 and leaving restores it, so an untoggled button goes
 * 1.0, 0.8, 1.0.
 */
#include "velder/system/ui/VwSystemButton.h"

#include <utility>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/MouseEvent.h"
#include "velder/system/debug/DebuggerUtil.h"

namespace velder {

using platform::MouseEvent;

VwSystemButton::VwSystemButton(platform::BitmapData* icon, runtime::Function<void()> handler, bool toggle)
    : initialIcon_(icon) {
    upHandler = std::move(handler);
    toggleMode = toggle;
}

void VwSystemButton::init() {
    platform::Sprite::init();
    // The exchange empties initialIcon_, so a second init does not add the icon again.
    if (initialIcon_) changeIcon(std::exchange(initialIcon_, nullptr).get());
    // Each handler is bound to this button through DebuggerUtil::ownListener; destroy builds the
    // same pairs to take them off.
    addEventListener(MouseEvent::MOUSE_UP, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseDown));
    addEventListener(MouseEvent::MOUSE_OUT, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseOut));
    addEventListener(MouseEvent::MOUSE_OVER, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseOver));
}

void VwSystemButton::changeIcon(platform::BitmapData* icon) {
    // The old bitmap leaves the display list before its replacement is added, so the button shows
    // one icon at a time.
    if (_icon) removeChild(_icon);
    DebuggerUtil::fixSize(icon);
    // Each call wraps the data in a new Bitmap rather than reusing the old one.
    _icon = runtime::make<platform::Bitmap>(runtime::Ref<platform::BitmapData>(icon));
    addChild(_icon);
}

void VwSystemButton::destroy() {
    removeEventListener(MouseEvent::MOUSE_UP, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseUp));
    removeEventListener(MouseEvent::MOUSE_DOWN, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseDown));
    removeEventListener(MouseEvent::MOUSE_OUT, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseOut));
    removeEventListener(MouseEvent::MOUSE_OVER, DebuggerUtil::ownListener(this, &VwSystemButton::onMouseOver));
    _icon = nullptr;
    upHandler = nullptr;
}

bool VwSystemButton::set_toggled(bool value) {
    // Outside toggle mode the state still flips but the alpha is left to the hover handlers.
    if (toggleMode) set_alpha(value ? 0.3 : 1.0);
    toggled_ = value;
    return value;
}

void VwSystemButton::onMouseUp(MouseEvent&) {
    // A release that started elsewhere, or on a disabled button, is ignored.
    if (!enabled || !_mouseDown) return;
    // The state is flipped before the handler runs, so upHandler already sees the new value.
    set_toggled(!toggled_);
    _mouseDown = false;
    if (upHandler) upHandler();
}

void VwSystemButton::onMouseDown(MouseEvent&) { _mouseDown = true; }

void VwSystemButton::onMouseOver(MouseEvent&) {
    // Over and out change the alpha by the same 0.2, so a matched pair leaves it where it was; a
    // disabled button skips both.
    if (enabled) set_alpha(get_alpha() - 0.2);
}

void VwSystemButton::onMouseOut(MouseEvent&) {
    if (enabled) set_alpha(get_alpha() + 0.2);
}

RUNTIME_DEFINE_CLASS(VwSystemButton) {
    return runtime::ClassBuilder<Self>("velder.system.ui.VwSystemButton", &platform::Sprite::staticClass())
        .constructor<platform::BitmapData*, runtime::Function<void()>, bool>()
        .field(RT(upHandler))
        .field(RT(enabled))
        .field(RT(toggleMode))
        .property(RT_PROP(toggled))
        .field(RT(_icon))
        .field(RT(_mouseDown))
        .method(RT(changeIcon))
        .method(RT(destroy));
}

}  // namespace velder
