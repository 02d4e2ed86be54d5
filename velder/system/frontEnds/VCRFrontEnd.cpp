#include "velder/system/frontEnds/VCRFrontEnd.h"

namespace velder {

// The cursor switching joins these once the mouse manager exists.
void VCRFrontEnd::pause() { paused = true; }

void VCRFrontEnd::resume() { paused = false; }

RUNTIME_DEFINE_CLASS(VCRFrontEnd) {
    return runtime::ClassBuilder<VCRFrontEnd>("velder.system.frontEnds.VCRFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field("paused", &VCRFrontEnd::paused)
        .field("stepRequested", &VCRFrontEnd::stepRequested)
        .method("pause", &VCRFrontEnd::pause)
        .method("resume", &VCRFrontEnd::resume);
}

}  // namespace velder
