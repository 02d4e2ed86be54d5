#include "velder/system/frontEnds/SignalFrontEnd.h"

#include "velder/VwState.h"

namespace velder {

RUNTIME_DEFINE_CLASS(SignalFrontEnd) {
    using S = SignalFrontEnd;
    return runtime::ClassBuilder<S>("velder.system.frontEnds.SignalFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field("stateSwitched", &S::stateSwitched)
        .field("preStateCreate", &S::preStateCreate)
        .field("gameResized", &S::gameResized)
        .field("preGameReset", &S::preGameReset)
        .field("postGameReset", &S::postGameReset)
        .field("gameStarted", &S::gameStarted)
        .field("preUpdate", &S::preUpdate)
        .field("postUpdate", &S::postUpdate)
        .field("preDraw", &S::preDraw)
        .field("postDraw", &S::postDraw)
        .field("focusGained", &S::focusGained)
        .field("focusLost", &S::focusLost);
}

}  // namespace velder
