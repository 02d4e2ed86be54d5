#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/VwAnalogToDigitalMode.h"

namespace velder {

// One stick of a gamepad model, shared by every pad of that model: its two axes, the raw ids that
// stand for its four directions read digitally, the threshold of a pushed direction and how it is read.
class VwGamepadAnalogStick : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadAnalogStick)

    // What differs from the defaults (no direction ids, threshold 0.5, BOTH); an unset or null entry keeps its default.
    struct Settings {
        std::optional<int32_t> up, down, left, right;
        std::optional<double> threshold;
        runtime::Ref<VwAnalogToDigitalMode> mode;
    };

    VwGamepadAnalogStick(int32_t x = 0, int32_t y = 0, const std::optional<Settings>& settings = std::nullopt);

    int32_t x;
    int32_t y;
    int32_t rawUp = -1;
    int32_t rawDown = -1;
    int32_t rawLeft = -1;
    int32_t rawRight = -1;
    double digitalThreshold = 0.5;
    runtime::Ref<VwAnalogToDigitalMode> mode;

    std::string toString() const override;
};

}  // namespace velder
