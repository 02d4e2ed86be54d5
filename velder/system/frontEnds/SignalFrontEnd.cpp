/*
 * Registers the global signals with the runtime class system, so scripts can reach each of the
 * twelve signals as a field of the object.
 */
#include "velder/system/frontEnds/SignalFrontEnd.h"

#include "velder/VwState.h"

namespace velder {

RUNTIME_DEFINE_CLASS(SignalFrontEnd) {
    // The constructor takes no arguments; every signal starts as its default-constructed member.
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
