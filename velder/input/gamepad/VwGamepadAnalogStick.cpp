/*
 * Builds a stick from its two axis indices and optional settings and formats it for debugging;
 * VwGamepad reads its axes, mode, direction raw ids and threshold.
 */
#include "velder/input/gamepad/VwGamepadAnalogStick.h"

#include "velder/util/VwStringUtil.h"

namespace velder {

// Starts in BOTH mode; without settings, the direction raw ids and the threshold keep their member
// defaults.
VwGamepadAnalogStick::VwGamepadAnalogStick(int32_t x, int32_t y, const std::optional<Settings>& settings)
    : x(x), y(y), mode(VwAnalogToDigitalMode::BOTH()) {
    if (!settings) return;
    // Each setting given overrides one field and an absent or null one keeps the default, so
    // partial settings change only what they name.
    if (settings->mode) mode = settings->mode;
    rawUp = settings->up.value_or(rawUp);
    rawDown = settings->down.value_or(rawDown);
    rawLeft = settings->left.value_or(rawLeft);
    rawRight = settings->right.value_or(rawRight);
    digitalThreshold = settings->threshold.value_or(digitalThreshold);
}

std::string VwGamepadAnalogStick::toString() const {
    return VwStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("rawUp", rawUp),
         LabelValuePair::weak("rawDown", rawDown), LabelValuePair::weak("rawLeft", rawLeft),
         LabelValuePair::weak("rawRight", rawRight), LabelValuePair::weak("digitalThreshold", digitalThreshold),
         LabelValuePair::weak("mode", mode)});
}

// The runtime constructor takes only the two axes, so sticks made through it get the defaults.
RUNTIME_DEFINE_CLASS(VwGamepadAnalogStick) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.VwGamepadAnalogStick", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(rawUp))
        .field(RT(rawDown))
        .field(RT(rawLeft))
        .field(RT(rawRight))
        .field(RT(digitalThreshold))
        .field(RT(mode))
        .method(RT(toString));
}

}  // namespace velder
