#pragma once
#include <cstdint>

#include "velder/group/VwTypedGroup.h"

namespace velder {

class VwSubState;

// One screen of the game: a group of the screen's objects that may open a sub-state over
// itself. The current state heads a chain of states, each the `subState` of the one before.
class VwState : public VwGroup {
public:
    RUNTIME_CLASS(VwState)

    explicit VwState(int32_t maxSize = 0);
    ~VwState() override;

    bool persistentUpdate = false;
    bool persistentDraw = true;
    bool destroySubStates = true;
    runtime::Ref<VwSubState> subState;

    // Builds the screen; called once when the state becomes current.
    virtual void create();
    virtual void onResize(int32_t width, int32_t height);
    // The cameras' background colour (opaque black without a main camera).
    virtual uint32_t get_bgColor();
    virtual uint32_t set_bgColor(uint32_t color);

    // Requests, taking effect when this state's tryUpdate next reaches it. A state cannot open
    // itself nor a state it is open over: the chain would have no end.
    void openSubState(const runtime::Ref<VwSubState>& subState);
    void closeSubState();
    void resetSubState();
    bool switchTo(const runtime::Ref<VwState>& nextState);
    void onFocus();
    void onFocusLost();
    // One step of the chain from this state down.
    void tryUpdate(double elapsed);

    void draw() override;
    void destroy() override;

private:
    // Whether the state is this one or one this state is open over.
    bool isThisOrAbove(const VwState& state) const;

    // The sub-state to open, or a close (null), when tryUpdate next reaches this state.
    runtime::Ref<VwSubState> _requestedSubState;
    bool _requestSubStateReset = false;
};

}  // namespace velder

// Callers read the open substate; a substate is a state, so its header comes after the class.
#include "velder/VwSubState.h"
