/*
 * Keeps the chain of states and sub-states that the game updates and draws. openSubState and
 * closeSubState only record a request: the sub-state to open (null for a close) and a flag.
 * tryUpdate walks down the chain and applies the first request it finds through resetSubState.
 * resetSubState closes the old sub-state and opens the new one. isThisOrAbove follows each
 * sub-state's `_parentState` back up the chain, so a state cannot open itself or one it is open
 * over and make a ring.
 */
#include "velder/VwState.h"

#include <string>

#include "runtime/Error.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSubState.h"
#include "velder/input/InputFrontEnd.h"

namespace velder {

using runtime::Ref;

VwState::VwState(int32_t maxSize) : VwGroup(maxSize) {}

// Clears the open sub-state's back link so it no longer points at this state; its close() then
// does nothing.
VwState::~VwState() {
    if (subState) subState->_parentState = nullptr;
}

void VwState::create() {}

void VwState::onResize(int32_t, int32_t) {}

// The colour lives in the cameras' shared default, so every plain state reads and writes the same
// value.
uint32_t VwState::get_bgColor() { return VwCamera::defaultBgColor().value; }

uint32_t VwState::set_bgColor(uint32_t color) {
    VwCamera::setDefaultBgColor(color);
    return color;
}

namespace {
std::string ringError(const char* operation) {
    return std::string("VwState.") + operation + ": a state cannot open itself, nor a state it is open over";
}
}  // namespace

// Stops at a state that is not a sub-state, or at an unlinked one. Example: A opens B and B opens
// C; from C the walk visits C, B, A, so C may not open A, B or itself.
bool VwState::isThisOrAbove(const VwState& state) const {
    for (const VwState* link = this; link;) {
        if (link == &state) return true;
        const auto* sub = dynamic_cast<const VwSubState*>(link);
        link = sub ? sub->_parentState : nullptr;
    }
    return false;
}

void VwState::openSubState(const Ref<VwSubState>& requested) {
    // A null request means close, so it skips the ring check.
    if (requested && isThisOrAbove(*requested)) throw runtime::Error(ringError("openSubState"));
    _requestSubStateReset = true;
    _requestedSubState = requested;
}

void VwState::closeSubState() { _requestSubStateReset = true; }

void VwState::resetSubState() {
    // Requests made before their states were open can close a ring by now: such a one is dropped.
    if (_requestedSubState && isThisOrAbove(*_requestedSubState)) {
        _requestedSubState = nullptr;
        throw runtime::Error(ringError("resetSubState"));
    }
    // The back link is cleared before closeCallback runs, so a close() call from the callback is
    // ignored.
    if (subState) {
        Ref<VwSubState> closing = subState;
        closing->_parentState = nullptr;
        if (closing->closeCallback) closing->closeCallback();
        if (destroySubStates) closing->destroy();
    }
    subState = _requestedSubState;
    _requestedSubState = nullptr;
    if (!subState) return;
    Ref<VwSubState> opened = subState;  // kept while its callbacks run
    // Input is reset for the new sub-state unless this state keeps updating beneath it.
    if (!persistentUpdate) VwG::inputs->onStateSwitch();
    opened->_parentState = this;
    // create runs only on the first open; a sub-state reopened without being destroyed only reruns
    // openCallback.
    if (!opened->_created) {
        opened->_created = true;
        opened->create();
    }
    if (opened->openCallback) opened->openCallback();
}

bool VwState::switchTo(const Ref<VwState>&) { return true; }

void VwState::onFocus() {}

void VwState::onFocusLost() {}

void VwState::tryUpdate(double elapsed) {
    Ref<VwState> state(this);
    while (state) {
        // A state with a sub-state open updates only when persistentUpdate is set.
        if (state->persistentUpdate || !state->subState) state->update(elapsed);
        if (state->_requestSubStateReset) {
            state->_requestSubStateReset = false;
            state->resetSubState();
            // Stops here, so a newly opened sub-state first updates on the next step.
            return;
        }
        state = state->subState;
    }
}

void VwState::draw() {
    if (persistentDraw || !subState) VwGroup::draw();
    if (subState) subState->draw();
}

void VwState::destroy() {
    // Destroys the whole chain below this state first.
    if (subState) {
        subState->destroy();
        subState = nullptr;
    }
    VwGroup::destroy();
}

RUNTIME_DEFINE_CLASS(VwState) {
    return runtime::ClassBuilder<Self>("velder.VwState", &VwGroup::staticClass())
        .constructor<int32_t>()
        .field(RT(persistentUpdate))
        .field(RT(persistentDraw))
        .field(RT(destroySubStates))
        .accessors(RT_ACCESSORS(bgColor))
        .field(RT(subState))
        .field(RT(_requestedSubState))
        .field(RT(_requestSubStateReset))
        .method(RT(create))
        .method(RT(onResize))
        .method(RT(openSubState))
        .method(RT(closeSubState))
        .method(RT(resetSubState))
        .method(RT(switchTo))
        .method(RT(onFocus))
        .method(RT(onFocusLost))
        .method(RT(tryUpdate))
        .method(RT(draw))
        .method(RT(destroy));
}

}  // namespace velder
