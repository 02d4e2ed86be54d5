#pragma once
#include "velder/group/VwTypedGroup.h"
#include "velder/system/debug/interaction/tools/Tool.h"

namespace velder {

// Kills the selected objects when Delete is pressed, whichever tool is active; with Shift held it
// also takes them out of every group of the current state. It has no button and no cursor.
class Eraser : public Tool {
public:
    RUNTIME_CLASS(Eraser)

    Eraser();
    ~Eraser() override;

    using Tool::init;
    Tool* init(Interaction* brain) override;
    void update() override;
    // Deletes the selection at once and leaves no tool active.
    void activate() override;
    void doDeletion(bool remove);
    // Kills every member that is not a group; `remove` also empties its slots in the state.
    void findAndDelete(const runtime::Ref<VwGroup>& items, bool remove = false);
    void removeFromMemory(const runtime::Ref<VwBasic>& item, const runtime::Ref<VwGroup>& parentGroup);
};

}  // namespace velder
