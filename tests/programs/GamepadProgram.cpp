// A game in a real window that plugs SDL virtual joysticks in, moves them and unplugs them, and
// prints what VwG.gamepads shows: first a controller (6 axes, 15 buttons, which SDL maps), then a
// plain joystick with a hat. Each step acts once and waits for the update that shows its result;
// "done" ends the run, "stuck" a step that never showed.
#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/VwGamepadManager.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

using namespace velder;
using ID = VwGamepadInputID;

namespace {

// The virtual device in use.
SDL_Joystick* gJoystick = nullptr;

// Plugs in a virtual device and opens it as gJoystick, which the later steps act on; if attaching
// or opening fails, gJoystick stays null and SDL's error is printed.
void attach(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    gJoystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!gJoystick) std::printf("attach failed: %s\n", SDL_GetError());
}

// Reads the instance ID before closing the handle, then searches the device indices for that ID,
// because SDL_JoystickDetachVirtual takes a device index rather than a handle.
void detach() {
    const SDL_JoystickID instance = SDL_JoystickInstanceID(gJoystick);
    SDL_JoystickClose(gJoystick);
    gJoystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
}

// Each device this program attaches is looked up in slot 0; printAdded returns false while that
// slot is still empty.
runtime::Ref<VwGamepad> pad() { return VwG::gamepads->getByID(0); }

// Prints the pad in slot 0 as the manager sees it after a device was added.
bool printAdded() {
    const auto gamepad = pad();
    if (!gamepad) return false;
    std::printf("added device %d model %s mapping %s\n", gamepad->id, gamepad->model()->name().c_str(),
                gamepad->mapping->classInfo().name().c_str());
    return true;
}

// Waits until no pad is active, then reports whether slot 0 still holds a pad object or was freed.
bool printRemoved() {
    if (VwG::gamepads->get_numActiveGamepads() != 0) return false;
    std::printf("removed, slot 0 %s\n", pad() ? "held" : "free");
    return true;
}

struct Step {
    std::function<void()> act;   // once, when the step starts
    std::function<bool()> seen;  // each update until it prints what the step caused
};

// A function-local static, built on the first call and shared by update and finish, which both use
// its size.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {[] {
             // Both triggers start at the raw minimum, so the later step that sets the right one
             // to 32767 moves it across its whole range.
             attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
             SDL_JoystickSetVirtualAxis(gJoystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
             SDL_JoystickSetVirtualAxis(gJoystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
         },
         printAdded},
        {[] { SDL_JoystickSetVirtualButton(gJoystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED); },
         [] {
             if (!pad()->justPressed->get_A()) return false;
             std::printf("A just pressed\n");
             return true;
         }},
        {[] {},
         [] {
             if (!pad()->pressed->get_A()) return false;
             std::printf("A pressed\n");
             return true;
         }},
        {[] { SDL_JoystickSetVirtualAxis(gJoystick, SDL_CONTROLLER_AXIS_LEFTX, 26214); },
         [] {
             const auto& analog = pad()->analog;
             // Once the stick value is past 0.5, it also prints whether the stick counts as just
             // moved and whether its digital right counts as just pressed.
             if (analog->value->get_LEFT_STICK_X() <= 0.5) return false;
             std::printf("left stick x %.2f justMoved %d digital right %d\n", analog->value->get_LEFT_STICK_X(),
                         analog->justMoved->get_LEFT_STICK_X(),
                         pad()->justPressed->check(ID::LEFT_STICK_DIGITAL_RIGHT));
             return true;
         }},
        {[] { SDL_JoystickSetVirtualAxis(gJoystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); },
         [] {
             const double value = pad()->analog->value->get_RIGHT_TRIGGER();
             // Waits for the trigger's value to reach 0.99, then prints whether it also counts as
             // a just-pressed button.
             if (value < 0.99) return false;
             std::printf("right trigger %.2f button %d\n", value, pad()->justPressed->get_RIGHT_TRIGGER());
             return true;
         }},
        {detach, printRemoved},
        {[] { attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1); }, printAdded},
        {[] { SDL_JoystickSetVirtualHat(gJoystick, 0, SDL_HAT_LEFTUP); },
         [] {
             if (!pad()->justPressed->get_DPAD_LEFT()) return false;
             std::printf("dpad left %d up %d down %d\n", pad()->justPressed->get_DPAD_LEFT(),
                         pad()->justPressed->get_DPAD_UP(), pad()->pressed->get_DPAD_DOWN());
             return true;
         }},
        {detach, printRemoved},
    };
    return all;
}

class PrintingState : public VwState {
public:
    RUNTIME_CLASS(PrintingState)

    void update(double elapsed) override {
        VwState::update(elapsed);
        const auto& all = steps();
        // finish sets step_ to the step count, so updates that arrive before the exit takes effect
        // do nothing.
        if (step_ >= all.size()) return;
        if (!started_) {
            started_ = true;
            waited_ = 0;
            all[step_].act();
        } else if (all[step_].seen()) {
            started_ = false;
            if (++step_ == all.size()) finish("done");
        } else if (++waited_ > 600) {
            finish(("stuck at step " + std::to_string(step_)).c_str());
        }
        // Flushes every update so that lines already printed are written out when the run exits.
        std::fflush(stdout);
    }

private:
    void finish(const char* line) {
        std::printf("%s\n", line);
        step_ = steps().size();
        platform::Lib::exit();
    }

    size_t step_ = 0;
    bool started_ = false;
    int waited_ = 0;
};

RUNTIME_DEFINE_CLASS(PrintingState) {
    return runtime::ClassBuilder<Self>("test.PrintingState", &VwState::staticClass()).constructor<>();
}

}  // namespace

int main() {
    return runtime::runMain([] {
        // The SDL backend must be set before create, because the virtual joysticks and the window
        // both come from SDL.
        platform::Lib::setBackend(runtime::make<platform::SdlBackend>());
        platform::Lib::create(
            [] {
                platform::Lib::current()->addChild(
                    runtime::make<VwGame>(160, 120, &PrintingState::staticClass(), 1.0, 60, 60, true));
            },
            160, 120, 60, 0x000000, 0, "Gamepads");
    });
}
