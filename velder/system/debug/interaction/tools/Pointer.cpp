/*
 * Selects game objects by a rectangle drawn with the pointer. update starts a selection when the
 * pointer is just pressed, then each turn moves the end point to the pointer and recomputes the
 * area. On release, stopSelection has the window find the objects in the area, and
 * handleItemAddition either replaces the selection with them or toggles each one. A release that
 * finds nothing clears the selection unless Control is held or the selection was cancelled. This
 * lets another tool, such as the Mover, take over a press without losing the selection.
 */
#include "velder/system/debug/interaction/tools/Pointer.h"

#include <algorithm>

#include "platform/display/Graphics.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/VwState.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/debug/interaction/Interaction.h"

namespace velder {

using runtime::make;
using runtime::Ref;

Pointer::Pointer() {
    _selectionArea = make<VwRect>(0, 0, 0, 0);
    _selectionEndPoint = make<VwPoint>(0, 0);
    _selectionStartPoint = make<VwPoint>(0, 0);
}

Pointer::~Pointer() = default;

Tool* Pointer::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Pointer";
    setButton(&GraphicCursorCross::staticClass());
    setCursor(make<GraphicCursorCross>(0, 0).get());
    return this;
}

void Pointer::update() {
    if (!isActive()) return;
    // Starting only when no selection is in progress keeps the start point of a press fixed.
    if (_brain->pointerJustPressed && !_selectionHappening) startSelection();
    if (_selectionHappening) {
        _selectionEndPoint->copyFrom(_brain->velderPointer);
        calculateSelectionArea();
    }
    if (!_brain->pointerJustReleased) return;
    if (_selectionHappening) stopSelection(true);
    if (!_itemsInSelectionArea.empty())
        handleItemAddition(_itemsInSelectionArea);
    else if (!_brain->keyPressed(VwKey::CONTROL) && !_selectionCancelled)
        _brain->clearSelection();  // a click on empty space
}

// Example: start (10, 20) and end (4, 30) give width -6, which is flipped to 6 with x moved to 4,
// and height 10. The result is a 6 by 10 rectangle from (4, 20).
void Pointer::calculateSelectionArea() {
    auto& area = *_selectionArea;
    area.x = _selectionStartPoint->x();
    area.y = _selectionStartPoint->y();
    area.width = _selectionEndPoint->x() - area.x;
    area.height = _selectionEndPoint->y() - area.y;
    if (area.width < 0) {
        area.width = -area.width;
        area.x -= area.width;
    }
    if (area.height < 0) {
        area.height = -area.height;
        area.y -= area.height;
    }
}

void Pointer::startSelection() {
    Interaction& window = brain("startSelection");
    _selectionHappening = true;
    // Clears the cancel mark left by an earlier press and the items found by the previous
    // selection.
    _selectionCancelled = false;
    _selectionStartPoint->copyFrom(window.velderPointer);
    _itemsInSelectionArea.clear();
}

void Pointer::cancelSelection() {
    if (!_selectionHappening) return;
    // The mark stops update from clearing the selection when this press is released.
    _selectionCancelled = true;
    stopSelection(false);
}

void Pointer::stopSelection(bool findItems) {
    if (!_selectionHappening) return;
    Interaction& window = brain("stopSelection");
    // The pointer is read again so the searched area ends where the pointer is now, also when the
    // call comes from cancelSelection.
    _selectionEndPoint->copyFrom(window.velderPointer);
    calculateSelectionArea();
    if (findItems) window.findItemsWithinState(_itemsInSelectionArea, VwG::get_state(), _selectionArea);
    _selectionHappening = false;
    _selectionArea->set(0, 0, 0, 0);
}

void Pointer::handleItemAddition(const std::vector<Ref<VwObject>>& items) {
    if (items.empty()) return;
    Interaction& window = brain("handleItemAddition");
    // Without Control, the found objects replace the selection. With Control, each object already
    // selected is removed and each other one is added, so a Control click on a selected object
    // deselects it.
    const bool adding = window.keyPressed(VwKey::CONTROL);
    if (!adding) window.clearSelection();
    const auto& selection = window.selectedItems;
    for (const auto& item : items) {
        const bool selected = selection->members && std::find(selection->members->begin(), selection->members->end(),
                                                              item) != selection->members->end();
        if (adding && selected)
            selection->remove(item);
        else
            selection->add(item);
    }
}

void Pointer::draw() {
    const auto surface = _brain->getDebugGraphics();
    if (!surface || !_selectionHappening) return;
    // The cameras keep no blit buffer here: the rectangle stays on the shared surface.
    surface->lineStyle(0.9, 0xBB0000);
    // The area is in world coordinates, and subtracting the main camera's scroll gives the screen
    // position: x 300 with scroll 100 is drawn at 200.
    surface->drawRect(_selectionArea->x - VwG::camera->scroll->x(), _selectionArea->y - VwG::camera->scroll->y(),
                      _selectionArea->width, _selectionArea->height);
}

RUNTIME_DEFINE_CLASS(Pointer) {
    return runtime::ClassBuilder<Self>("velder.system.debug.interaction.tools.Pointer", &Tool::staticClass())
        .constructor<>()
        .field(RT(_selectionStartPoint))
        .field(RT(_selectionEndPoint))
        .field(RT(_selectionHappening))
        .field(RT(_selectionCancelled))
        .field(RT(_selectionArea))
        .field(RT(_itemsInSelectionArea))
        .method("init", static_cast<Tool* (Tool::*)(Interaction*)>(&Self::init))
        .method(RT(update))
        .method(RT(calculateSelectionArea))
        .method(RT(startSelection))
        .method(RT(cancelSelection))
        .method(RT(stopSelection), {true})
        .method(RT(updateConsoleSelection))
        .method(RT(handleItemAddition))
        .method(RT(draw));
}

}  // namespace velder
