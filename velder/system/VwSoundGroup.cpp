/*
 * Keeps a group's members and pushes its volume to them. set_volume stores the factor and has each
 * member recompute its output volume. add and remove keep the list and each sound's group field in
 * step by calling set_group, and the call back ends because the list or the field already agrees.
 * pause, resume and set_volume walk a strongly referenced copy of the list.
 */
#include "velder/system/VwSoundGroup.h"

#include <algorithm>

#include "velder/system/VwSound.h"

namespace velder {

double VwSoundGroup::set_volume(double value) {
    volume_ = value;
    for (const auto& sound : get_sounds()) sound->updateTransform();
    return value;
}

bool VwSoundGroup::add(const runtime::Ref<VwSound>& sound) {
    // False for a null sound or one already listed; a sound is listed at most once.
    if (!sound || std::find(sounds.begin(), sounds.end(), sound.get()) != sounds.end()) return false;
    sounds.push_back(sound.get());
    if (sound->group().get() != this) sound->set_group(runtime::Ref<VwSoundGroup>(this));
    return true;
}

bool VwSoundGroup::remove(const runtime::Ref<VwSound>& sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound.get());
    // False for a null sound or one that is not listed; the group field is cleared only when it
    // still names this group.
    if (!sound || it == sounds.end()) return false;
    sounds.erase(it);
    if (sound->group().get() == this) sound->set_group(nullptr);
    return true;
}

void VwSoundGroup::pause() {
    for (const auto& sound : get_sounds()) sound->pause();
}

void VwSoundGroup::resume() {
    for (const auto& sound : get_sounds()) sound->resume();
}

// A strong copy, so that members stay alive while a pass runs over them.
std::vector<runtime::Ref<VwSound>> VwSoundGroup::get_sounds() const { return {sounds.begin(), sounds.end()}; }

// Erases by pointer without taking a reference, for a sound that is being deleted.
void VwSoundGroup::forget(VwSound* sound) { std::erase(sounds, sound); }

RUNTIME_DEFINE_CLASS(VwSoundGroup) {
    return runtime::ClassBuilder<Self>("velder.system.VwSoundGroup", &runtime::Object::staticClass())
        .constructor<double>({1.0})
        .accessors(RT_GETTER(sounds))
        .property(RT_PROP(volume))
        .method(RT(add))
        .method(RT(remove))
        .method(RT(pause))
        .method(RT(resume));
}

}  // namespace velder
