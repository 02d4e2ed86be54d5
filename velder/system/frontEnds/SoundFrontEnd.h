#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/input/VwKeyManager.h"
#include "velder/system/VwSound.h"
#include "velder/system/VwSoundGroup.h"

namespace velder {

// The global sound service behind VwG.sound: the global volume and mute, the music, a
// recycling list of sounds, the two default groups and the volume keys that show the tray.
// It reads the saved volume and mute when it is made; the tray writes them.
class SoundFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(SoundFrontEnd)
    using VolumeHandler = runtime::Function<void(double)>;

    SoundFrontEnd();

    runtime::Ref<VwSound> music;
    bool muted = false;
    VolumeHandler volumeHandler;
    std::vector<int32_t> volumeUpKeys;
    std::vector<int32_t> volumeDownKeys;
    std::vector<int32_t> muteKeys;
    bool soundTrayEnabled = true;
    runtime::Ref<VwSoundGroup> defaultMusicGroup;
    runtime::Ref<VwSoundGroup> defaultSoundGroup;
    runtime::Ref<VwTypedGroup<VwSound>> list;
    double volume() const { return volume_; }

    void playMusic(const runtime::Dynamic& music, double volume = 1, bool looped = true,
                   const runtime::Ref<VwSoundGroup>& group = nullptr);
    runtime::Ref<VwSound> load(const runtime::Dynamic& source = {}, double volume = 1, bool looped = false,
                               const runtime::Ref<VwSoundGroup>& group = nullptr, bool autoDestroy = false,
                               bool autoPlay = false, const std::optional<std::string>& url = std::nullopt,
                               VwSound::OnComplete onComplete = nullptr);
    runtime::Ref<VwSound> play(const runtime::Dynamic& source, double volume = 1, bool looped = false,
                               const runtime::Ref<VwSoundGroup>& group = nullptr, bool autoDestroy = true,
                               VwSound::OnComplete onComplete = nullptr);
    runtime::Ref<VwSound> stream(const std::string& url, double volume = 1, bool looped = false,
                                 const runtime::Ref<VwSoundGroup>& group = nullptr, bool autoDestroy = true,
                                 VwSound::OnComplete onComplete = nullptr);
    // The platform sound of a sound or music asset, kept in the asset cache; null otherwise, and
    // for a file that does not decode, which the asset registry names once on the trace output.
    runtime::Ref<platform::Sound> cache(const std::string& id);
    void cacheAll();

    double get_volume() const { return volume_; }
    double set_volume(double value);
    void toggleMuted();
    void changeVolume(double amount);
    void showSoundTray();
    void loadSavedPrefs();

    void update(double elapsed);
    void pause();
    void resume();
    // Destroys the music and the sounds that are not persistent, or all of them when forced.
    void destroy(bool forceDestroy = false);
    void onFocusLost();
    void onFocus();

private:
    runtime::Ref<VwSound> recycled();
    // The keyboard among the input managers, or null.
    static VwKeyManager* keyboard();

protected:
    double volume_ = 1;
};

}  // namespace velder
