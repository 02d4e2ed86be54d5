#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/VwState.h"
#include "velder/util/VwTypedSignal.h"

namespace velder {

// The engine's global signals behind VwG.signals, announced by the game object. Services below the
// states include it to listen to a state switch (a kept pair of the floors); describing
// preStateCreate needs the state class, so the class stands above the states.
class SignalFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(SignalFrontEnd)

    VwTypedSignal<void()> stateSwitched;
    VwTypedSignal<void(runtime::Ref<VwState>)> preStateCreate;
    VwTypedSignal<void(int32_t, int32_t)> gameResized;
    VwTypedSignal<void()> preGameReset;
    VwTypedSignal<void()> postGameReset;
    VwTypedSignal<void()> gameStarted;
    VwTypedSignal<void()> preUpdate;
    VwTypedSignal<void()> postUpdate;
    VwTypedSignal<void()> preDraw;
    VwTypedSignal<void()> postDraw;
    VwTypedSignal<void()> focusGained;
    VwTypedSignal<void()> focusLost;
};

}  // namespace velder
