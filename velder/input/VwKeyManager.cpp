/*
 * Tracks keyboard keys as VwInput objects added with addKey, kept both in the order they were
 * added and by code. init puts key-down and key-up listeners on the stage and builds the three
 * status lists from listClass_; destroy and the destructor take the listeners off again. Each key
 * event first stops propagation for keys listed in preventDefaultKeys, then, while enabled,
 * presses or releases the key's VwInput; codes that were never added are ignored. update advances
 * every key's just state, and reset releases every key.
 */
#include "velder/input/VwKeyManager.h"

#include <algorithm>

#include "platform/events/KeyboardEvent.h"
#include "velder/input/StageListeners.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

namespace {
// One stage listener: its event type and whether it handles key-down or key-up.
struct Listening {
    const std::string* type;
    bool down;
};
}  // namespace

void VwKeyManager::init() {
    listen(true);
    const auto makeList = [&](int32_t status) {
        // Each list gets its status and this manager, so its properties ask back here; the list
        // keeps a raw pointer, so the manager must outlive it.
        return runtime::cast<VwBaseKeyList>(listClass_->create({status, runtime::toDynamic(this)}));
    };
    pressed = makeList(VwInputState::PRESSED);
    justPressed = makeList(VwInputState::JUST_PRESSED);
    justReleased = makeList(VwInputState::JUST_RELEASED);
}

// The handlers capture this, so the listeners must leave the stage before the manager goes away.
VwKeyManager::~VwKeyManager() { listen(false); }

void VwKeyManager::listen(bool on) {
    static const Listening listening[] = {
        {&platform::KeyboardEvent::KEY_DOWN, true},
        {&platform::KeyboardEvent::KEY_UP, false},
    };
    // Both entries use this as owner, so listen(false) rebuilds the same identities and removes
    // exactly these two listeners.
    listenOnStage(stage_, on, this, listening, [this](const Listening& l) {
        return [this, down = l.down](platform::Event& e) {
            auto& key = static_cast<platform::KeyboardEvent&>(e);
            down ? onKeyDown(key) : onKeyUp(key);
        };
    });
}

void VwKeyManager::addKey(int32_t code) {
    auto input = runtime::make<VwInput>(code);
    _keyListArray.push_back(input);
    // Adding a code twice appends a second VwInput while the map points only to the newest, so
    // events reach only that one.
    _keyListMap[code] = input;
}

runtime::Ref<VwInput> VwKeyManager::getKey(int32_t code) const {
    auto it = _keyListMap.find(code);
    // Null for a code that was never added.
    return it == _keyListMap.end() ? nullptr : it->second;
}

bool VwKeyManager::checkStatus(int32_t code, int32_t state) const {
    auto input = getKey(code);
    return input && input->hasState(state);
}

bool VwKeyManager::checkKeyArrayState(const std::vector<int32_t>& codes, int32_t state) const {
    // True if any listed code is in the state; an empty list gives false.
    return std::any_of(codes.begin(), codes.end(), [&](int32_t code) { return checkStatus(code, state); });
}

template <class F>
int32_t VwKeyManager::firstWhere(F&& test) const {
    for (const auto& input : _keyListArray)
        if (input && test(*input)) return input->ID;
    // The key's ID, or -1 when no key passes the test.
    return -1;
}

int32_t VwKeyManager::firstPressed() const {
    // get_pressed also holds for JUST_PRESSED, so a key pressed this frame counts.
    return firstWhere([](const VwInput& i) { return i.get_pressed(); });
}
int32_t VwKeyManager::firstJustPressed() const {
    return firstWhere([](const VwInput& i) { return i.current == VwInputState::JUST_PRESSED; });
}
int32_t VwKeyManager::firstJustReleased() const {
    return firstWhere([](const VwInput& i) { return i.current == VwInputState::JUST_RELEASED; });
}

std::vector<runtime::Ref<VwInput>> VwKeyManager::getIsDown() const {
    std::vector<runtime::Ref<VwInput>> down;
    for (const auto& input : _keyListArray)
        if (input && input->get_pressed()) down.push_back(input);
    return down;
}

void VwKeyManager::update() {
    // Skips null entries; each call advances just states by one step.
    for (const auto& input : _keyListArray)
        if (input) input->update();
}

void VwKeyManager::reset() {
    // release, not VwInput::reset, so a held key becomes JUST_RELEASED for one update rather than
    // plainly RELEASED.
    for (const auto& input : _keyListArray)
        if (input) input->release();
}

// Also leaves the stage, so that a later key event finds nothing to change.
void VwKeyManager::destroy() {
    listen(false);
    _keyListArray.clear();
    _keyListMap.clear();
}

void VwKeyManager::onKeyDown(platform::KeyboardEvent& event) {
    const int32_t code = resolveKeyCode(event);
    // This runs even while disabled, so listed keys are stopped even when their state is not
    // changed.
    handlePreventDefaultKeys(code, event);
    if (enabled) updateKeyStates(code, true);
}

void VwKeyManager::onKeyUp(platform::KeyboardEvent& event) {
    const int32_t code = resolveKeyCode(event);
    handlePreventDefaultKeys(code, event);
    if (enabled) updateKeyStates(code, false);
}

int32_t VwKeyManager::resolveKeyCode(platform::KeyboardEvent& event) { return event.keyCode; }

void VwKeyManager::handlePreventDefaultKeys(int32_t code, platform::KeyboardEvent& event) {
    auto input = getKey(code);
    // Only keys that were added can be stopped; a code in preventDefaultKeys with no VwInput
    // passes through.
    if (!input ||
        std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), input->ID) == preventDefaultKeys.end())
        return;
    event.stopImmediatePropagation();
    event.stopPropagation();
}

bool VwKeyManager::inKeyArray(const std::vector<int32_t>& codes, platform::KeyboardEvent& event) {
    const int32_t code = resolveKeyCode(event);
    // A -2 in the list matches any key.
    return std::any_of(codes.begin(), codes.end(), [&](int32_t c) { return c == code || c == -2; });
}

void VwKeyManager::updateKeyStates(int32_t code, bool down) {
    // A code without a VwInput is ignored.
    if (auto input = getKey(code)) down ? input->press() : input->release();
}

RUNTIME_DEFINE_CLASS(VwKeyManager) {
    return runtime::ClassBuilder<Self>("velder.input.VwKeyManager", &runtime::Object::staticClass())
        .constructor<const runtime::ClassInfo*>()
        .field(RT(enabled))
        .field(RT(preventDefaultKeys))
        .field(RT(pressed))
        .field(RT(justPressed))
        .field(RT(justReleased))
        .field(RT(_keyListArray))
        .method(RT(firstPressed))
        .method(RT(firstJustPressed))
        .method(RT(firstJustReleased))
        .method(RT(anyPressed))
        .method(RT(anyJustPressed))
        .method(RT(anyJustReleased))
        .method(RT(checkStatus))
        .method(RT(getIsDown))
        .method(RT(checkKeyArrayState))
        .method(RT(destroy))
        .method(RT(reset))
        .method(RT(update))
        .method(RT(updateKeyStates))
        .method(RT(onFocus))
        .method(RT(onFocusLost))
        .method(RT(getKey));
}

}  // namespace velder
