/*
 * Reads a gamepad's pointer axes through its owner, answering 0 when the owner is null or its
 * mapping lacks a pointer. X and Y both go through getAxis, which repeats the isSupported check on
 * every read.
 */
#include "velder/input/gamepad/lists/VwGamepadPointerValueList.h"

#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

bool VwGamepadPointerValueList::get_isSupported() const { return gamepad && gamepad->mapping->supportsPointer; }
double VwGamepadPointerValueList::get_X() const { return getAxis(VwGamepadInputID::POINTER_X); }
double VwGamepadPointerValueList::get_Y() const { return getAxis(VwGamepadInputID::POINTER_Y); }
// The check runs on each call, so a gamepad later set to null makes reads answer 0 instead of
// calling through it.
double VwGamepadPointerValueList::getAxis(int32_t id) const { return get_isSupported() ? gamepad->getAxis(id) : 0; }

RUNTIME_DEFINE_CLASS(VwGamepadPointerValueList) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwGamepadPointerValueList",
                                       &runtime::Object::staticClass())
        .constructor<VwGamepad*>()
        .field(RT(gamepad))
        .accessors(RT_GETTER(isSupported))
        .accessors(RT_GETTER(X))
        .accessors(RT_GETTER(Y))
        .method(RT(getAxis));
}

}  // namespace velder
