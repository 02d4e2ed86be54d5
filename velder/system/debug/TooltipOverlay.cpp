/*
 * Implements one tooltip sprite. init builds a stretched body and shadow under a word-wrapped
 * label, sizes them, starts hidden and listens to its owner's pointer. MOUSE_OVER shows the box
 * near the pointer, raises it above its siblings and pushes it back onto the stage; MOUSE_OUT
 * hides it. resize and reposition re-run sizing and on-screen checks, and destroy detaches parts
 * and listeners.
 */
#include "velder/system/debug/TooltipOverlay.h"

#include <cmath>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"
#include "runtime/Number.h"
#include "velder/system/debug/DebugBox.h"
#include "velder/system/debug/DebuggerUtil.h"

namespace velder {

using platform::MouseEvent;
using runtime::make;
using runtime::Ref;

// The text is kept until init, where the label it goes into is created.
TooltipOverlay::TooltipOverlay(Ref<platform::Sprite> target, std::string text, double width, double height)
    : owner(std::move(target)), maxSize(make<platform::Point>(width, height)), initialText_(std::move(text)) {}

void TooltipOverlay::init() {
    platform::Sprite::init();
    _shadow = debugBox::shadow();
    _background = debugBox::fill(1, 1, BG_COLOR);
    _text = DebuggerUtil::createTextField(2, 1);
    _text->set_alpha(TEXT_ALPHA);
    _text->set_text(initialText_);
    _text->set_wordWrap(true);
    // Added back to front: shadow, then body, then text above both.
    addChild(_shadow);
    addChild(_background);
    addChild(_text);
    updateSize();
    // Starts hidden; only the owner's pointer or setVisible shows it.
    setVisible(false);
    if (owner) {
        // Both events go to one handler, which tells them apart by type.
        owner->addEventListener(MouseEvent::MOUSE_OVER,
                                platform::eventListener(this, &TooltipOverlay::handleMouseEvents));
        owner->addEventListener(MouseEvent::MOUSE_OUT,
                                platform::eventListener(this, &TooltipOverlay::handleMouseEvents));
    }
}

// Tooltip::remove erases the overlay before calling this; owner is cleared last, after its
// listeners come off.
void TooltipOverlay::destroy() {
    for (Ref<platform::DisplayObject> part :
         {Ref<platform::DisplayObject>(_shadow), Ref<platform::DisplayObject>(_background),
          Ref<platform::DisplayObject>(_text)})
        if (part && contains(part)) removeChild(part);
    _shadow = _background = nullptr;
    _text = nullptr;
    maxSize = nullptr;
    if (owner) {
        owner->removeEventListener(MouseEvent::MOUSE_OVER,
                                   platform::eventListener(this, &TooltipOverlay::handleMouseEvents));
        owner->removeEventListener(MouseEvent::MOUSE_OUT,
                                   platform::eventListener(this, &TooltipOverlay::handleMouseEvents));
    }
    owner = nullptr;
}

// Values become the integer of their magnitude; resize(0, 0) makes the box fit its text again.
void TooltipOverlay::resize(double width, double height) {
    maxSize->x = runtime::toInt(std::fabs(width));
    maxSize->y = runtime::toInt(std::fabs(height));
    updateSize();
}

void TooltipOverlay::reposition(double x, double y) {
    set_x(x);
    set_y(y);
    ensureOnScreen();
}

void TooltipOverlay::setVisible(bool value) {
    set_visible(value);
    // Only showing raises the box and moves it onto the stage; hiding changes nothing else.
    if (get_visible()) {
        putOnTop();
        ensureOnScreen();
    }
}

void TooltipOverlay::putOnTop() {
    if (auto* parent = get_parent()) parent->addChild(Ref<platform::DisplayObject>(this));
}

void TooltipOverlay::updateSize() {
    // The box is the text's size, or the fixed size, plus 8; e.g. with no fixed size and text
    // 60×14 it is 68×22, and the label is made 68 wide.
    _width = runtime::toInt(maxSize->x <= 0 ? _text->get_textWidth() : std::fabs(maxSize->x)) + 8;
    _height = runtime::toInt(maxSize->y <= 0 ? _text->get_textHeight() : std::fabs(maxSize->y)) + 8;
    debugBox::layout(*_background, *_shadow, _width, _height);
    _text->set_width(_width);
}

void TooltipOverlay::ensureOnScreen() {
    platform::Stage* stage = platform::Lib::stage();
    if (get_x() < 0) set_x(0);
    if (get_y() < 0) set_y(0);
    if (!stage) return;
    const double stageWidth = stage->get_stageWidth(), stageHeight = stage->get_stageHeight();
    // The left and top edges are moved to 0 first, then any overflow on the right or bottom is
    // subtracted. Example: stage 800 wide, x 750, width 100 gives offset 800 − 850 = −50, so x
    // becomes 700.
    const double offsetX = get_x() + get_width() >= stageWidth ? stageWidth - (get_x() + get_width()) : 0;
    const double offsetY = get_y() + get_height() >= stageHeight ? stageHeight - (get_y() + get_height()) : 0;
    set_x(get_x() + offsetX);
    set_y(get_y() + offsetY);
}

void TooltipOverlay::handleMouseEvents(MouseEvent& event) {
    // A second MOUSE_OVER while shown does not move the box, so it stays where it first appeared
    // until MOUSE_OUT.
    if (event.type == MouseEvent::MOUSE_OVER && !get_visible()) {
        set_x(event.stageX + MARGIN_X);
        set_y(event.stageY + MARGIN_Y);
        set_visible(true);
        putOnTop();
        ensureOnScreen();
    } else if (event.type == MouseEvent::MOUSE_OUT) {
        set_visible(false);
    }
}

// The constants are exposed by name only; the empty update is reflected with the other methods.
RUNTIME_DEFINE_CLASS(TooltipOverlay) {
    return runtime::ClassBuilder<Self>("velder.system.debug.TooltipOverlay", &platform::Sprite::staticClass())
        .constructor<Ref<platform::Sprite>, std::string, double, double>()
        .staticName("BG_COLOR")
        .staticName("TEXT_ALPHA")
        .staticName("MARGIN_X")
        .staticName("MARGIN_Y")
        .field(RT(_width))
        .field(RT(_height))
        .field(RT(_background))
        .field(RT(_shadow))
        .field(RT(_text))
        .field(RT(owner))
        .field(RT(maxSize))
        .method(RT(destroy))
        .method(RT(resize))
        .method(RT(reposition))
        .method(RT(setVisible))
        .method(RT(toggleVisible))
        .method(RT(putOnTop))
        .method(RT(update));
}

}  // namespace velder
