/*
 * Implements the debugger window. The constructor fixes sizes and bounds; init builds the
 * stretched parts, gives non-closable windows a save index and waits for a stage. After that,
 * stage-wide move and up listeners and a local down listener drive dragging and resizing, with
 * hover flags from each move deciding what the next press starts. updateSize and bound keep the
 * size within minSize and maxSize and the position within _bounds.
 */
#include "velder/system/debug/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"
#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/math/VwMath.h"
#include "velder/system/debug/DebugBox.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/debug/DebuggerUtil.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwSave.h"

namespace velder {

using platform::Bitmap;
using platform::BitmapData;
using platform::MouseEvent;
using runtime::make;
using runtime::Ref;

namespace {

// Sizes are taken as magnitudes: a width of −120 becomes 120.
int32_t absInt(double v) { return runtime::toInt(std::fabs(v)); }

// The lower limit first, so the upper one wins when they cross.
double clamp(double v, double low, double high) { return std::min(std::max(v, low), high); }

constexpr int32_t SAVED_WINDOWS = 10;

}  // namespace

Window::Window(const std::string& title, BitmapData* icon, double width, double height, bool resizable,
               Ref<platform::Rectangle> bounds, bool closable)
    : title_(title), icon_(icon) {
    minSize = make<platform::Point>(50, 30);
    _width = absInt(width);
    _height = absInt(height);
    updateBounds(std::move(bounds));
    _drag = make<platform::Point>(0, 0);
    _resizable = resizable;
    _closable = closable;
}

Window::~Window() = default;

void Window::init() {
    platform::Sprite::init();
    _shadow = debugBox::shadow();
    _background = debugBox::fill(1, 1, BG_COLOR);
    _header = debugBox::fill(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->set_y(HEADER_HEIGHT);
    _title = DebuggerUtil::createTextField(2, -1);
    _title->set_alpha(HEADER_ALPHA);
    _title->set_text(title_);
    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);
    if (icon_) {
        DebuggerUtil::fixSize(icon_.get());
        // std::exchange hands the icon data to the bitmap and clears icon_, so the window keeps no
        // reference of its own to it.
        auto iconBitmap = make<Bitmap>(std::exchange(icon_, nullptr));
        iconBitmap->set_x(5);
        iconBitmap->set_y(2);
        iconBitmap->set_alpha(HEADER_ALPHA);
        _title->set_x(iconBitmap->get_x() + iconBitmap->get_width() + 2);
        addChild(iconBitmap);
    }
    if (_resizable) {
        _handle = make<Bitmap>(Ref<BitmapData>(DebuggerUtil::fixSize(make<GraphicWindowHandle>().get())));
        addChild(_handle);
    }
    if (_closable) {
        _closeButton = make<VwSystemButton>(make<GraphicCloseButton>().get(),
                                            [this] { close(); });  // the button goes with the window
        _closeButton->set_alpha(HEADER_ALPHA);
        addChild(_closeButton);
    } else {
        // The index is read before the counter grows, so non-closable windows take slots 0, 1, 2
        // in order of init; closable ones take none.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        ++WINDOW_AMOUNT;
    }
    if (_width != 0 || _height != 0) updateSize();
    bound();
    // The pointer listeners need a stage the window may not have yet; onEnterFrame attaches them.
    addEventListener(platform::Event::ENTER_FRAME, DebuggerUtil::ownListener(this, &Window::onEnterFrame));
}

void Window::onEnterFrame(platform::Event&) {
    platform::Stage* stage = get_stage();
    if (!stage) return;
    removeEventListener(platform::Event::ENTER_FRAME, DebuggerUtil::ownListener(this, &Window::onEnterFrame));
    // Move and up go on the stage, so a drag keeps following the pointer outside the window and
    // ends wherever the button is released.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, platform::eventListener(this, &Window::onMouseMove));
    stage->addEventListener(MouseEvent::MOUSE_UP, platform::eventListener(this, &Window::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, DebuggerUtil::ownListener(this, &Window::onMouseDown));
}

void Window::destroy() {
    minSize = maxSize = nullptr;
    _bounds = nullptr;
    for (Ref<platform::DisplayObject> part :
         {Ref<platform::DisplayObject>(_shadow), Ref<platform::DisplayObject>(_background),
          Ref<platform::DisplayObject>(_header), Ref<platform::DisplayObject>(_title),
          Ref<platform::DisplayObject>(_handle)})
        if (part && contains(part)) removeChild(part);
    _shadow = _background = _header = _handle = nullptr;
    _title = nullptr;
    _drag = nullptr;
    // The button is destroyed, not only removed, since its callback captures this window.
    if (_closeButton) _closeButton->destroy();
    _closeButton = nullptr;
    // A window destroyed before it reached a stage never starts listening.
    removeEventListener(platform::Event::ENTER_FRAME, DebuggerUtil::ownListener(this, &Window::onEnterFrame));
    // The global stage is used because the window may already be off the stage when destroyed.
    if (platform::Stage* stage = platform::Lib::stage()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, platform::eventListener(this, &Window::onMouseMove));
        stage->removeEventListener(MouseEvent::MOUSE_UP, platform::eventListener(this, &Window::onMouseUp));
    }
    removeEventListener(MouseEvent::MOUSE_DOWN, DebuggerUtil::ownListener(this, &Window::onMouseDown));
}

// Example: resize(−20, 500) with bounds 300×400 gives width 20 raised to 50 and height 500 cut to
// 400.
void Window::resize(double width, double height) {
    _width = absInt(width);
    _height = absInt(height);
    updateSize();
}

void Window::reposition(double x, double y) {
    set_x(x);
    set_y(y);
    bound();
}

// Without bounds the maximum is the largest float on both axes, so only minSize limits the size; a
// new rectangle takes effect at the next bound or updateSize.
void Window::updateBounds(Ref<platform::Rectangle> bounds) {
    _bounds = std::move(bounds);
    maxSize = _bounds ? make<platform::Point>(_bounds->width, _bounds->height)
                      : make<platform::Point>(VwMath::MAX_VALUE_FLOAT, VwMath::MAX_VALUE_FLOAT);
}

void Window::setVisible(bool value) {
    set_visible(value);
    // Only windows with a save index record visibility, and only when a save slot with data is
    // bound; each call flushes it.
    if (!_closable && VwG::save && VwG::save->data) {
        auto settings = VwG::save->data->get("windowSettings").asArray();
        if (!settings) {
            settings = make<runtime::Array>();
            VwG::save->data->set("windowSettings", settings);
        }
        // The list grows to reach this index; entries added by the growth are default values,
        // which loadSaveData reads through toBool.
        if (settings->items.size() <= static_cast<size_t>(_id)) settings->items.resize(_id + 1);
        settings->items[_id] = get_visible();
        VwG::save->flush();
    }
    // The button shows toggled while the window is hidden.
    if (toggleButton) toggleButton->set_toggled(!get_visible());
    if (get_visible()) putOnTop();
}

void Window::toggleVisible() { setVisible(!get_visible()); }

void Window::putOnTop() {
    // Adding the window again to its own parent is how it is raised above its siblings; without a
    // parent nothing happens.
    if (auto* parent = get_parent()) parent->addChild(Ref<platform::DisplayObject>(this));
}

void Window::initSaveData() {
    if (!VwG::save || !VwG::save->data) return;
    // Replaces the whole list with ten true entries, dropping any stored visibility.
    VwG::save->data->set("windowSettings", make<runtime::Array>(std::vector<runtime::Dynamic>(SAVED_WINDOWS, true)));
    VwG::save->flush();
}

void Window::loadSaveData() {
    // Without a bound slot there is nothing to read: the window stays shown.
    if (!VwG::save || !VwG::save->data) return;
    // A value that is not a list is replaced by a fresh one, as a missing one is.
    if (!VwG::save->data->get("windowSettings").asArray()) initSaveData();
    const auto settings = VwG::save->data->get("windowSettings").asArray();
    // Example: index 10 against the fresh ten-entry list has no entry, so that window starts
    // hidden.
    set_visible(settings && static_cast<size_t>(_id) < settings->items.size() && settings->items[_id].toBool());
}

void Window::close() { destroy(); }

void Window::onMouseMove(MouseEvent&) {
    auto* parent = get_parent();
    if (!parent) return;  // outside any container there is nothing to drag within
    // Local coordinates below 0 count as 0, so the hover tests below need only upper limits.
    const double mx = std::max(get_mouseX(), 0.0), my = std::max(get_mouseY(), 0.0);
    // While the container is hidden nothing counts as hovered, so a press cannot start a drag or a
    // resize.
    if (!parent->get_visible()) {
        _overHeader = _overHandle = false;
        return;
    }
    if (_dragging) {
        _overHeader = true;
        // The origin is the pointer in parent coordinates minus the grab point, then kept inside
        // the bounds.
        set_x(parent->get_mouseX() - _drag->x);
        set_y(parent->get_mouseY() - _drag->y);
        bound();
    } else if (_resizing) {
        _overHandle = true;
        // Example: a press at local (190, 95) on a 200×100 window gives _drag (10, 5); with the
        // pointer at (250, 135) the window becomes 260×140 before limits.
        resize(mx + _drag->x, my + _drag->y);
    } else if (mx <= _width && my <= _height) {
        _overHeader = mx <= _header->get_width() && my <= _header->get_height();
        if (_resizable) _overHandle = mx >= _width - _handle->get_width() && my >= _height - _handle->get_height();
    } else {
        _overHeader = _overHandle = false;
    }
}

// The press uses the flags from the latest move; the header wins when both are set.
void Window::onMouseDown(MouseEvent&) {
    if (!get_parent()) return;
    if (_overHeader) {
        putOnTop();
        _dragging = true;
        _drag->x = get_mouseX();
        _drag->y = get_mouseY();
    } else if (_overHandle) {
        putOnTop();
        _resizing = true;
        // The pointer's distance from the right and bottom edges, added back while resizing so the
        // edge does not jump to the pointer.
        _drag->x = _width - get_mouseX();
        _drag->y = _height - get_mouseY();
    }
}

void Window::onMouseUp(MouseEvent&) { _dragging = _resizing = false; }

void Window::bound() {
    if (!_bounds) return;
    // Example: bounds 0,0,800,600 and a 200-wide window at x 700 give min(max(700, 0), 600) = 600.
    // A window wider than the bounds takes the upper limit, so its right edge sits on the bounds'
    // right edge.
    set_x(clamp(get_x(), _bounds->get_left(), _bounds->get_right() - _width));
    set_y(clamp(get_y(), _bounds->get_top(), _bounds->get_bottom() - _height));
}

void Window::updateSize() {
    // Because clamp applies the minimum before the maximum, the maximum wins when minSize exceeds
    // maxSize.
    _width = runtime::toInt(clamp(_width, minSize->x, maxSize->x));
    _height = runtime::toInt(clamp(_height, minSize->y, maxSize->y));
    _header->set_scaleX(_width);
    debugBox::layout(*_background, *_shadow, _width, _height);
    // This leaves 2 pixels at each side when the title sits at its default x of 2.
    _title->set_width(_width - 4);
    if (_resizable) {
        _handle->set_x(_width - _handle->get_width());
        _handle->set_y(_height - _handle->get_height());
    }
    if (_closeButton) {
        _closeButton->set_x(_width - _closeButton->get_width() - 3);
        _closeButton->set_y(3);
    }
}

// Defaults are listed for the constructor's first five parameters; the constants are exposed by
// name and the counter as a static field.
RUNTIME_DEFINE_CLASS(Window) {
    return runtime::ClassBuilder<Self>("velder.system.debug.Window", &platform::Sprite::staticClass())
        .constructor<std::string, BitmapData*, double, double, bool, Ref<platform::Rectangle>, bool>(
            {{}, {}, 0.0, 0.0, true})
        .staticName("BG_COLOR")
        .staticName("HEADER_COLOR")
        .staticName("HEADER_ALPHA")
        .staticName("HEADER_HEIGHT")
        .staticField(RT(WINDOW_AMOUNT))
        .field(RT(minSize))
        .field(RT(maxSize))
        .field(RT(toggleButton))
        .field(RT(_width))
        .field(RT(_height))
        .field(RT(_bounds))
        .field(RT(_background))
        .field(RT(_header))
        .field(RT(_shadow))
        .field(RT(_title))
        .field(RT(_handle))
        .field(RT(_closeButton))
        .field(RT(_overHeader))
        .field(RT(_overHandle))
        .field(RT(_drag))
        .field(RT(_dragging))
        .field(RT(_resizing))
        .field(RT(_resizable))
        .field(RT(_closable))
        .field(RT(_id))
        .method(RT(destroy))
        .method(RT(resize))
        .method(RT(reposition))
        .method(RT(updateBounds))
        .method(RT(setVisible))
        .method(RT(toggleVisible))
        .method(RT(putOnTop))
        .method(RT(update))
        .method(RT(close));
}

}  // namespace velder
