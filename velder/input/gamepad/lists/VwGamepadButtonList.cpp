/*
 * Registers the button list, reusing its header table for one accessor per listed button.
 */
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"

#include "velder/input/gamepad/VwGamepad.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwGamepadButtonList) {
// Each table row expands to an accessor for its getter; the id column is unused here.
#define VW_GAMEPAD_BUTTON_ACCESSOR(name, id) .accessors(RT_GETTER(name))
    // The parent is VwBaseGamepadList, so check, checkRaw and ANY come from there.
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwGamepadButtonList",
                                       &VwBaseGamepadList::staticClass())
        .constructor<int32_t, VwGamepad*>() VW_GAMEPAD_BUTTON_LIST(VW_GAMEPAD_BUTTON_ACCESSOR);
#undef VW_GAMEPAD_BUTTON_ACCESSOR
}

}  // namespace velder
