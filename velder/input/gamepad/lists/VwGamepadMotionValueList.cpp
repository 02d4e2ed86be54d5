/*
 * Reads a gamepad's tilt axes, but only when its mapping says it supports motion. Otherwise, or
 * with no gamepad, every read is 0.
 */
#include "velder/input/gamepad/lists/VwGamepadMotionValueList.h"

#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// A null gamepad is tested before its mapping is used.
bool VwGamepadMotionValueList::get_isSupported() const { return gamepad && gamepad->mapping->supportsMotion; }
double VwGamepadMotionValueList::get_TILT_PITCH() const { return getAxis(VwGamepadInputID::TILT_PITCH); }
double VwGamepadMotionValueList::get_TILT_ROLL() const { return getAxis(VwGamepadInputID::TILT_ROLL); }
// Unsupported pads read 0, the same as a level one. Check isSupported to tell the two apart.
double VwGamepadMotionValueList::getAxis(int32_t id) const { return get_isSupported() ? gamepad->getAxis(id) : 0; }

RUNTIME_DEFINE_CLASS(VwGamepadMotionValueList) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.lists.VwGamepadMotionValueList",
                                       &runtime::Object::staticClass())
        .constructor<VwGamepad*>()
        .field(RT(gamepad))
        .accessors(RT_GETTER(isSupported))
        .accessors(RT_GETTER(TILT_PITCH))
        .accessors(RT_GETTER(TILT_ROLL))
        .method(RT(getAxis));
}

}  // namespace velder
