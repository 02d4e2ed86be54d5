#include "velder/input/VwKeyManager.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

namespace {
// The stage's listeners, one per event type; equal for every manager so they can be removed by identity.
platform::EventListener listenerFor(VwKeyManager* manager, bool down) {
    runtime::FunctionIdentity id{manager, {down ? 1u : 2u, 0}};
    return platform::EventListener::withIdentity(
        [manager, down](platform::Event& e) {
            auto& key = static_cast<platform::KeyboardEvent&>(e);
            down ? manager->onKeyDown(key) : manager->onKeyUp(key);
        },
        id);
}
}  // namespace

void VwKeyManager::init() {
    listen(true);
    const auto makeList = [&](int32_t status) {
        return runtime::cast<VwBaseKeyList>(listClass_->create({status, runtime::toDynamic(this)}));
    };
    pressed = makeList(VwInputState::PRESSED);
    justPressed = makeList(VwInputState::JUST_PRESSED);
    justReleased = makeList(VwInputState::JUST_RELEASED);
}

VwKeyManager::~VwKeyManager() { listen(false); }

void VwKeyManager::listen(bool on) {
    if (on) {
        const auto& root = platform::Lib::current();
        stage_ = runtime::Ref<platform::EventDispatcher>(root ? root->get_stage() : nullptr);
        if (!stage_) return;
        stage_->addEventListener(platform::KeyboardEvent::KEY_DOWN, listenerFor(this, true));
        stage_->addEventListener(platform::KeyboardEvent::KEY_UP, listenerFor(this, false));
    } else if (stage_) {
        stage_->removeEventListener(platform::KeyboardEvent::KEY_DOWN, listenerFor(this, true));
        stage_->removeEventListener(platform::KeyboardEvent::KEY_UP, listenerFor(this, false));
        stage_ = nullptr;
    }
}

void VwKeyManager::addKey(int32_t code) {
    auto input = runtime::make<VwInput>(code);
    _keyListArray.push_back(input);
    _keyListMap[code] = input;
}

runtime::Ref<VwInput> VwKeyManager::getKey(int32_t code) const {
    auto it = _keyListMap.find(code);
    return it == _keyListMap.end() ? nullptr : it->second;
}

bool VwKeyManager::checkStatus(int32_t code, int32_t state) const {
    auto input = getKey(code);
    return input && input->hasState(state);
}

bool VwKeyManager::checkKeyArrayState(const std::vector<int32_t>& codes, int32_t state) const {
    return std::any_of(codes.begin(), codes.end(), [&](int32_t code) { return checkStatus(code, state); });
}

template <class F>
int32_t VwKeyManager::firstWhere(F&& test) const {
    for (const auto& input : _keyListArray)
        if (input && test(*input)) return input->ID;
    return -1;
}

int32_t VwKeyManager::firstPressed() const {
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
    for (const auto& input : _keyListArray)
        if (input) input->update();
}

void VwKeyManager::reset() {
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
    if (!input ||
        std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), input->ID) == preventDefaultKeys.end())
        return;
    event.stopImmediatePropagation();
    event.stopPropagation();
}

bool VwKeyManager::inKeyArray(const std::vector<int32_t>& codes, platform::KeyboardEvent& event) {
    const int32_t code = resolveKeyCode(event);
    return std::any_of(codes.begin(), codes.end(), [&](int32_t c) { return c == code || c == -2; });
}

void VwKeyManager::updateKeyStates(int32_t code, bool down) {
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
