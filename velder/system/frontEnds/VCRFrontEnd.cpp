#include "velder/system/frontEnds/VCRFrontEnd.h"

#include "platform/ui/Mouse.h"
#include "velder/VwG.h"
#include "velder/input/mouse/VwMouse.h"

namespace velder {

namespace {
// A game that uses the system cursor throughout keeps it as it is.
bool drawsCursor() { return !VwG::mouse() || !VwG::mouse()->useSystemCursor(); }
}  // namespace

// The system cursor stands in for the engine's drawn one while paused.
void VCRFrontEnd::pause() {
    if (paused) return;
    if (drawsCursor()) platform::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (drawsCursor()) platform::Mouse::hide();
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
