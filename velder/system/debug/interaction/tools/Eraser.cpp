/*
 * Deletes the window's selection. Both a just-pressed Delete in update and activate go through
 * doDeletion, which kills each selected object that is not a group and then empties the selection.
 * With Shift held it also removes each killed object from every group under the current state.
 */
#include "velder/system/debug/interaction/tools/Eraser.h"

#include "velder/VwG.h"
#include "velder/VwState.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/system/debug/interaction/Interaction.h"

namespace velder {

using runtime::Ref;

Eraser::Eraser() = default;

Eraser::~Eraser() = default;

Tool* Eraser::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Eraser";
    return this;
}

// Nothing here checks isActive, so Delete works while any tool is active; Shift is read in the
// same turn to choose removal.
void Eraser::update() {
    Interaction& window = brain("update");
    if (window.keyJustPressed(VwKey::DELETE)) doDeletion(window.keyPressed(VwKey::SHIFT));
}

void Eraser::activate() {
    Interaction& window = brain("activate");
    doDeletion(window.keyPressed(VwKey::SHIFT));
    // Passing null leaves no tool active once the deletion is done.
    window.setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
    Interaction& window = brain("doDeletion");
    if (!window.selectedItems) return;
    findAndDelete(window.selectedItems, remove);
    window.selectedItems->clear();
}

// A selected group is skipped rather than killed, and its members are not visited; null slots are
// skipped too.
void Eraser::findAndDelete(const Ref<VwGroup>& items, bool remove) {
    const auto members = items ? items->members : nullptr;
    if (!members) return;
    for (size_t i = 0; i < members->size(); ++i) {
        const Ref<VwBasic> member = (*members)[i];
        if (!member || runtime::cast<VwGroup>(member)) continue;
        member->kill();
        if (remove) removeFromMemory(member, VwG::get_state());
    }
}

// Works depth first through every nested group under the state, removing each slot equal to the
// item from the group that holds it, so an object held by two groups leaves both.
void Eraser::removeFromMemory(const Ref<VwBasic>& item, const Ref<VwGroup>& parentGroup) {
    const auto members = parentGroup ? parentGroup->members : nullptr;
    if (!members) return;
    for (size_t i = 0; i < members->size(); ++i) {
        const Ref<VwBasic> member = (*members)[i];
        if (!member) continue;
        if (auto group = runtime::cast<VwGroup>(member))
            removeFromMemory(item, group);
        else if (member == item)
            parentGroup->remove(member);
    }
}

RUNTIME_DEFINE_CLASS(Eraser) {
    return runtime::ClassBuilder<Self>("velder.system.debug.interaction.tools.Eraser", &Tool::staticClass())
        .constructor<>()
        .method("init", static_cast<Tool* (Tool::*)(Interaction*)>(&Self::init))
        .method(RT(update))
        .method(RT(activate))
        .method(RT(doDeletion))
        .method(RT(findAndDelete), {runtime::Dynamic(), false})
        .method(RT(removeFromMemory));
}

}  // namespace velder
