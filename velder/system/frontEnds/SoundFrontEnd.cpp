#include "velder/system/frontEnds/SoundFrontEnd.h"

namespace velder {

// Nothing plays yet: there is no sound to update, destroy, pause or resume.
void SoundFrontEnd::update(double) {}
void SoundFrontEnd::destroy(bool) {}
void SoundFrontEnd::onFocusLost() {}
void SoundFrontEnd::onFocus() {}

RUNTIME_DEFINE_CLASS(SoundFrontEnd) {
    return runtime::ClassBuilder<SoundFrontEnd>("velder.system.frontEnds.SoundFrontEnd",
                                                &runtime::Object::staticClass())
        .constructor<>()
        .method("update", &SoundFrontEnd::update)
        .method("destroy", &SoundFrontEnd::destroy)
        .method("onFocusLost", &SoundFrontEnd::onFocusLost)
        .method("onFocus", &SoundFrontEnd::onFocus);
}

}  // namespace velder
