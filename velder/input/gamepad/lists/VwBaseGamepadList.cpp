/*
 * Answers whether a gamepad's buttons are in the one state stored in status. It asks the owning
 * gamepad each time rather than keeping a copy. Logical ids go through the gamepad's mapping and
 * raw ids go straight to the gamepad. Every query returns false once gamepad is null.
 */
#include "velder/input/gamepad/lists/VwBaseGamepadList.h"

#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadButton.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

bool VwBaseGamepadList::check(int32_t ID) const {
    // The logical id is turned into a raw id by the mapping current at the time of the call. The
    // mapping is used without a null check, so any gamepad given here must have one.
    return gamepad && gamepad->checkStatusRaw(gamepad->mapping->getRawID(ID), status);
}

// This skips the mapping, so the raw id must already be in the gamepad's own numbering.
bool VwBaseGamepadList::checkRaw(int32_t rawID) const { return gamepad && gamepad->checkStatusRaw(rawID, status); }

// Compares each button's current state with status and stops at the first match.
bool VwBaseGamepadList::get_ANY() const {
    // Exact states, as every other question of the list: JUST_PRESSED is not PRESSED here.
    return gamepad && gamepad->anyButtonWhere([this](const VwGamepadButton& b) { return b.current == status; });
}

RUNTIME_DEFINE_CLASS(VwBaseGamepadList) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwBaseGamepadList", &runtime::Object::staticClass())
        .constructor<int32_t, VwGamepad*>()
        .field(RT(status))
        .field(RT(gamepad))
        .accessors(RT_GETTER(ANY))
        .method(RT(check))
        .method(RT(checkRaw));
}

}  // namespace velder
