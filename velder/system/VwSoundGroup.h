#pragma once
#include <vector>

#include "runtime/ClassInfo.h"

namespace velder {

class VwSound;

// A set of sounds sharing one volume factor. Membership is kept on both sides: the sound's
// `group` names the group and the group lists the sound, once. The group lists its members
// without owning them (each sound owns its group and leaves it when it goes away).
class VwSoundGroup : public runtime::Object {
public:
    RUNTIME_CLASS(VwSoundGroup)

    explicit VwSoundGroup(double volume = 1) : volume_(volume) {}

    std::vector<VwSound*> sounds;              // in the order they joined
    double volume() const { return volume_; }  // not clamped

    double set_volume(double value);
    // False when already listed; otherwise lists the sound and makes this its group.
    bool add(const runtime::Ref<VwSound>& sound);
    // False when not listed; otherwise unlists it and clears its group when it was this one.
    bool remove(const runtime::Ref<VwSound>& sound);
    void pause();
    void resume();

    std::vector<runtime::Ref<VwSound>> get_sounds() const;

private:
    friend class VwSound;
    // Unlists a sound that is being deleted, without touching it.
    void forget(VwSound* sound);

protected:
    double volume_ = 1;
};

}  // namespace velder

// A caller of get_sounds destroys the references it gets; a sound belongs to a group, so its header
// comes after the class.
#include "velder/system/VwSound.h"
