#pragma once
#include <vector>

#include "velder/system/debug/interaction/tools/Tool.h"

namespace velder {

class VwObject;
class VwPoint;
class VwRect;

// Selects game objects: a click picks what lies under the pointer, a dragged rectangle what it
// overlaps; with Control held each found object is toggled in or out of the selection.
class Pointer : public Tool {
public:
    RUNTIME_CLASS(Pointer)

    Pointer();
    ~Pointer() override;

    using Tool::init;
    Tool* init(Interaction* brain) override;
    void update() override;
    // Top left at the smaller coordinates, width and height not negative.
    void calculateSelectionArea();
    void startSelection();
    // Drops the rectangle in progress: nothing is found, the selection stays.
    void cancelSelection();
    void stopSelection(bool findItems = true);
    void updateConsoleSelection() {}
    void handleItemAddition(const std::vector<runtime::Ref<VwObject>>& items);
    void draw() override;

private:
    runtime::Ref<VwPoint> _selectionStartPoint;
    runtime::Ref<VwPoint> _selectionEndPoint;
    bool _selectionHappening = false;
    bool _selectionCancelled = false;
    runtime::Ref<VwRect> _selectionArea;
    std::vector<runtime::Ref<VwObject>> _itemsInSelectionArea;
};

}  // namespace velder
