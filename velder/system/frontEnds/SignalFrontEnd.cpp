#include "velder/util/SignalFrontEnd.h"

// The header sits in util/ so that the timer and tween managers below the states can listen
// to a state switch; describing preStateCreate needs the state class, so the source stays here.
#include "velder/VwState.h"

namespace velder {

RUNTIME_DEFINE_CLASS(SignalFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.SignalFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(stateSwitched))
        .field(RT(preStateCreate))
        .field(RT(gameResized))
        .field(RT(preGameReset))
        .field(RT(postGameReset))
        .field(RT(gameStarted))
        .field(RT(preUpdate))
        .field(RT(postUpdate))
        .field(RT(preDraw))
        .field(RT(postDraw))
        .field(RT(focusGained))
        .field(RT(focusLost));
}

}  // namespace velder
