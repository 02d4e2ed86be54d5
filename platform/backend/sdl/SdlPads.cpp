/*
 * Keeps open game controllers and plain joysticks in a list of slots and turns their SDL events
 * into JoystickEvents for the stage. A pad's slot index is the device number the stage sees. A
 * removed pad's slot is emptied and kept, and the next pad added reuses it. A joystick SDL
 * recognises as a game controller is opened only through controller events, with buttons and axes
 * mapped to XInput ids. Other joysticks report raw button, axis, hat and ball numbers. Each pad
 * keeps its current axis values, so every axis event carries the whole list.
 */
#include "platform/backend/sdl/SdlPads.h"

#include <algorithm>

#include "platform/backend/sdl/SdlInput.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"

namespace platform {

void SdlPads::closeAll() {
    // Every slot is closed before the list is emptied, so no SDL handle is left open.
    for (int i = 0; i < static_cast<int>(pads_.size()); ++i) remove(i);
    pads_.clear();
}

void SdlPads::remove(int device) {
    // Closes whichever handle the pad holds and resets the slot to an empty Pad. The list keeps
    // its length, so other pads keep their device numbers.
    Pad& pad = pads_[device];
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
    pad = Pad{};
}

int SdlPads::find(SDL_JoystickID instance, bool controller) const {
    for (size_t i = 0; i < pads_.size(); ++i) {
        const Pad& p = pads_[i];
        // Matching on kind as well as instance keeps a controller entry and a plain joystick entry
        // with the same id apart.
        if (p.open() && p.instance == instance && (p.controller != nullptr) == controller) return static_cast<int>(i);
    }
    return -1;
}

int SdlPads::add(Pad pad) {
    if (find(pad.instance, pad.controller != nullptr) >= 0) {
        // Already open: SDL reports the devices present at start once more.
        if (pad.controller) SDL_GameControllerClose(pad.controller);
        if (pad.joystick) SDL_JoystickClose(pad.joystick);
        // Returning -1 tells the caller to send no DEVICE_ADDED for the duplicate.
        return -1;
    }
    size_t slot = 0;
    while (slot < pads_.size() && pads_[slot].open()) ++slot;
    if (slot == pads_.size()) pads_.emplace_back();
    pads_[slot] = std::move(pad);
    return static_cast<int>(slot);
}

void SdlPads::send(Stage& stage, const std::string& type, int device, int id, double x, double y, bool withAxes) {
    auto event = runtime::make<JoystickEvent>(type, false, false, device, id, x, y);
    if (withAxes) event->axis = pads_[device].axes;  // a new list with every event
    stage.joystickEvent(*event);
}

void SdlPads::handle(const SDL_Event& e, Stage& stage) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handleController(e, stage);
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBALLMOTION:
            handleJoystick(e, stage);
            break;
        default:
            break;
    }
}

void SdlPads::handleController(const SDL_Event& e, Stage& stage) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) return;
        Pad pad;
        pad.controller = controller;
        // Later events name the pad by this instance id, not by the device index the add event
        // carried.
        pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        pad.axes = {0, 0, -1, 0, 0, -1};  // triggers rest at -1
        const int device = add(std::move(pad));
        // The pad's kind travels as the event's x value, with id 0.
        if (device >= 0) send(stage, JoystickEvent::DEVICE_ADDED, device, 0, JoystickEvent::TYPE_XINPUT);
        return;
    }
    // Removal, axis and button events keep the instance id in different members of the event
    // union.
    const SDL_JoystickID instance = e.type == SDL_CONTROLLERDEVICEREMOVED ? e.cdevice.which
                                    : e.type == SDL_CONTROLLERAXISMOTION  ? e.caxis.which
                                                                          : e.cbutton.which;
    const int device = find(instance, true);
    // Events from pads not open here are ignored.
    if (device < 0) return;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(device);
            // The slot is already empty when the event goes out, but the event still carries its
            // number.
            send(stage, JoystickEvent::DEVICE_REMOVED, device);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::optional<int> id = controllerButtonId(e.cbutton.button))
                send(stage, e.type == SDL_CONTROLLERBUTTONDOWN ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP,
                     device, *id);
            break;
        default:
            if (std::optional<int> index = controllerAxisIndex(e.caxis.axis)) {
                // For example, the left trigger fully pressed sets index 2 to 1, and the whole
                // six-value list is sent.
                pads_[device].axes[*index] = controllerAxisValue(e.caxis.axis, e.caxis.value);
                send(stage, JoystickEvent::AXIS_MOVE, device, 0, 0, 0, true);
            }
            break;
    }
}

void SdlPads::handleJoystick(const SDL_Event& e, Stage& stage) {
    if (e.type == SDL_JOYDEVICEADDED) {
        if (SDL_IsGameController(e.jdevice.which)) return;  // its controller events speak for it
        SDL_Joystick* joystick = SDL_JoystickOpen(e.jdevice.which);
        if (!joystick) return;
        Pad pad;
        pad.joystick = joystick;
        pad.instance = SDL_JoystickInstanceID(joystick);
        // Axes start at 0; a negative count from SDL gives an empty list.
        pad.axes.assign(std::max(0, SDL_JoystickNumAxes(joystick)), 0.0);
        const int device = add(std::move(pad));
        if (device >= 0) send(stage, JoystickEvent::DEVICE_ADDED, device, 0, JoystickEvent::TYPE_UNKNOWN);
        return;
    }
    // Every joystick event names its device first, as an instance id.
    const int device = find(e.jdevice.which, false);
    if (device < 0) return;
    // The reference stays valid through remove, because remove resets the slot without resizing
    // the list.
    Pad& pad = pads_[device];
    switch (e.type) {
        case SDL_JOYDEVICEREMOVED:
            remove(device);
            send(stage, JoystickEvent::DEVICE_REMOVED, device);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            send(stage, e.type == SDL_JOYBUTTONDOWN ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, device,
                 e.jbutton.button);
            break;
        case SDL_JOYAXISMOTION:
            // Axes beyond the list counted at open are ignored.
            if (e.jaxis.axis < pad.axes.size()) {
                // Unlike controller triggers, every raw joystick axis is scaled the same way, so
                // rest is 0.
                pad.axes[e.jaxis.axis] = std::clamp(e.jaxis.value / 32767.0, -1.0, 1.0);
                send(stage, JoystickEvent::AXIS_MOVE, device, 0, 0, 0, true);
            }
            break;
        case SDL_JOYHATMOTION: {
            const Uint8 v = e.jhat.value;
            // Up is negative y. Up-left gives x -1 and y -1, and a centred hat gives 0 and 0.
            const double x = (v & SDL_HAT_LEFT) ? -1 : (v & SDL_HAT_RIGHT) ? 1 : 0;
            const double y = (v & SDL_HAT_UP) ? -1 : (v & SDL_HAT_DOWN) ? 1 : 0;
            send(stage, JoystickEvent::HAT_MOVE, device, e.jhat.hat, x, y);
            break;
        }
        default:
            // Only ball motion reaches here. Its relative x and y movement are sent unscaled.
            send(stage, JoystickEvent::BALL_MOVE, device, e.jball.ball, e.jball.xrel, e.jball.yrel);
            break;
    }
}

}  // namespace platform
