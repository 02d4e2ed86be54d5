/*
 * Moves the selected objects with the pointer. update runs while Mover is the active tool or Shift
 * is held, and steps through a small state machine: a press starts a drag, later pressed turns
 * move the selection by the pointer's change, and a release ends the drag. The pointer's position
 * is saved at the end of every run, so each move is measured against the previous run.
 */
#include "velder/system/debug/interaction/tools/Mover.h"

#include "velder/VwObject.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/math/VwPoint.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/debug/interaction/Interaction.h"
#include "velder/system/debug/interaction/tools/Pointer.h"

namespace velder {

using runtime::make;
using runtime::Ref;

Mover::Mover() = default;

Mover::~Mover() = default;

Tool* Mover::init(Interaction* brain) {
    Tool::init(brain);
    // The point is made here, not in the constructor, so update and doDragging need init first.
    _lastCursorPosition = make<VwPoint>();
    _name = "Mover";
    _shortcut = "Shift";
    setButton(&GraphicMoverTool::staticClass());
    setCursor(make<GraphicMoverTool>(0, 0).get());
    return this;
}

void Mover::update() {
    Interaction& window = brain("update");
    if (!isActive() && !window.keyPressed(VwKey::SHIFT)) return;
    // The press that starts a drag moves nothing; motion begins on the next pressed turn.
    if (window.pointerPressed && !_dragging)
        startDragging();
    else if (window.pointerPressed && _dragging)
        doDragging();
    else if (window.pointerJustReleased)
        _dragging = false;
    _lastCursorPosition->set_x(window.velderPointer->x());
    _lastCursorPosition->set_y(window.velderPointer->y());
}

void Mover::startDragging() {
    Interaction& window = brain("startDragging");
    if (_dragging) return;
    _dragging = true;
    if (window.activeTool.get() == this) return;
    if (auto pointer = runtime::cast<Pointer>(window.activeTool)) pointer->cancelSelection();
}

void Mover::doDragging() {
    Interaction& window = brain("doDragging");
    // Example: pointer at (50, 40) and last position (45, 42) give dx 5 and dy -2, and each
    // selected object shifts by that; members that are not a VwObject stay put.
    const double dx = window.velderPointer->x() - _lastCursorPosition->x();
    const double dy = window.velderPointer->y() - _lastCursorPosition->y();
    const auto members = window.selectedItems ? window.selectedItems->members : nullptr;
    if (!members) return;
    for (const auto& member : *members) {
        auto object = runtime::cast<VwObject>(member);
        if (!object) continue;
        object->set_x(object->x() + dx);
        object->set_y(object->y() + dy);
    }
}

RUNTIME_DEFINE_CLASS(Mover) {
    return runtime::ClassBuilder<Self>("velder.system.debug.interaction.tools.Mover", &Tool::staticClass())
        .constructor<>()
        .field(RT(_dragging))
        .field(RT(_lastCursorPosition))
        .method("init", static_cast<Tool* (Tool::*)(Interaction*)>(&Self::init))
        .method(RT(update))
        .method(RT(stopDragging))
        .method(RT(startDragging))
        .method(RT(doDragging));
}

}  // namespace velder
