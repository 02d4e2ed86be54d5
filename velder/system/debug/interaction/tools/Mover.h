#pragma once
#include "velder/system/debug/interaction/tools/Tool.h"

namespace velder {

class VwPoint;

// Drags the selected objects with the pointer while it is pressed; it also runs while Shift is
// held when another tool is active.
class Mover : public Tool {
public:
    RUNTIME_CLASS(Mover)

    Mover();
    ~Mover() override;

    using Tool::init;
    Tool* init(Interaction* brain) override;
    void update() override;
    void stopDragging() { _dragging = false; }
    // Takes over from the active Pointer: the rectangle that the same press started is dropped.
    void startDragging();
    // Moves the selection by the pointer's movement since the previous update.
    void doDragging();

private:
    bool _dragging = false;
    runtime::Ref<VwPoint> _lastCursorPosition;
};

}  // namespace velder
