#include "velder/system/frontEnds/VCRFrontEnd.h"

#include "platform/ui/Mouse.h"

namespace velder {

// The system cursor stands in for the engine's drawn one while paused. (A game that uses the
// system cursor throughout tells the mouse manager so; that test joins here with it.)
void VCRFrontEnd::pause() {
    if (paused) return;
    platform::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    platform::Mouse::hide();
    paused = false;
}

RUNTIME_DEFINE_CLASS(VCRFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.VCRFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(paused))
        .field(RT(stepRequested))
        .method(RT(pause))
        .method(RT(resume));
}

}  // namespace velder
