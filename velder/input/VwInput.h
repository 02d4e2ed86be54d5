#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/input/IVwInput.h"
#include "velder/input/VwInputState.h"

namespace velder {

// One key or button: events press and release it at once, and each update lets a just
// state (just pressed, just released) be seen for exactly one update.
class VwInput : public runtime::Object, public IVwInput {
public:
    RUNTIME_CLASS(VwInput)

    explicit VwInput(int32_t ID = 0) : ID(ID) {}

    int32_t ID;
    int32_t current = VwInputState::RELEASED;
    int32_t last = VwInputState::RELEASED;

    void press();
    void release();
    virtual void update();
    void reset();
    bool hasState(int32_t state) const;

    bool get_justReleased() const override { return current == VwInputState::JUST_RELEASED; }
    bool get_released() const override { return current <= VwInputState::RELEASED; }
    bool get_pressed() const override { return current >= VwInputState::PRESSED; }
    bool get_justPressed() const override { return current == VwInputState::JUST_PRESSED; }
};

}  // namespace velder
