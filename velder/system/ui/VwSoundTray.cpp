#include "velder/system/ui/VwSoundTray.h"

namespace velder {

VwSoundTray::VwSoundTray() { set_visible(false); }

// The tray's drawing, sliding and saving come with the sound front end that shows it.
void VwSoundTray::update(double) {}
void VwSoundTray::screenCenter() {}

RUNTIME_DEFINE_CLASS(VwSoundTray) {
    return runtime::ClassBuilder<VwSoundTray>("velder.system.ui.VwSoundTray", &platform::Sprite::staticClass())
        .constructor<>()
        .field("active", &VwSoundTray::active)
        .method("update", &VwSoundTray::update)
        .method("screenCenter", &VwSoundTray::screenCenter);
}

}  // namespace velder
