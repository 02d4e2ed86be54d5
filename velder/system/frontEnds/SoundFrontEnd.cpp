/*
 * Implements the global sound service. The music is one VwSound that is reused for each new track
 * and kept by a plain destroy. Other sounds come from the recycling group list: they are loaded
 * from an embedded source, a cached asset id or a stream URL, and put in the default sound group
 * unless a group is given. The global volume is clamped to 0..1 and passed to volumeHandler, as 0
 * while muted. During update the volume keys change it in steps of 0.1 and show the tray, and
 * pause, resume, destroy and the focus calls fan out to the music and every listed sound.
 */
#include "velder/system/frontEnds/SoundFrontEnd.h"

#include "platform/assets/Assets.h"
#include "velder/VwG.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/VwKeyManager.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/math/VwMath.h"
#include "velder/system/ui/VwSoundTray.h"
#include "velder/util/VwSave.h"

namespace velder {

using runtime::Ref;

SoundFrontEnd::SoundFrontEnd()
    : defaultMusicGroup(runtime::make<VwSoundGroup>()),
      defaultSoundGroup(runtime::make<VwSoundGroup>()),
      list(runtime::make<VwTypedGroup<VwSound>>()) {
    muteKeys = {VwKey::ZERO, VwKey::NUMPADZERO};
    volumeDownKeys = {VwKey::MINUS, VwKey::NUMPADMINUS};
    volumeUpKeys = {VwKey::PLUS, VwKey::NUMPADPLUS};
    // volumeHandler is still empty here, so a saved volume only sets volume_ and reaches no
    // handler.
    loadSavedPrefs();
}

void SoundFrontEnd::playMusic(const runtime::Dynamic& source, double musicVolume, bool looped,
                              const Ref<VwSoundGroup>& group) {
    // The music object is made once and then reused: a new track stops the active one and loads
    // into the same VwSound.
    if (!music)
        music = runtime::make<VwSound>();
    else if (music->active())
        music->stop();
    music->loadEmbedded(source, looped);
    music->set_volume(musicVolume);
    // persist keeps the music through destroy unless it is forced.
    music->persist = true;
    music->set_group(group ? group : defaultMusicGroup);
    music->play();
}

Ref<VwSound> SoundFrontEnd::load(const runtime::Dynamic& source, double soundVolume, bool looped,
                                 const Ref<VwSoundGroup>& group, bool autoDestroy, bool autoPlay,
                                 const std::optional<std::string>& url, VwSound::OnComplete onComplete) {
    // Either an embedded source or a URL is needed; with neither, nothing is taken from the list
    // and null is returned. With both, the embedded source wins.
    if (source.isNull() && !url) return nullptr;
    Ref<VwSound> sound = recycled();
    if (!source.isNull())
        sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
    else
        sound->loadStream(*url, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(soundVolume);
    if (autoPlay) sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

Ref<VwSound> SoundFrontEnd::play(const runtime::Dynamic& source, double soundVolume, bool looped,
                                 const Ref<VwSoundGroup>& group, bool autoDestroy, VwSound::OnComplete onComplete) {
    runtime::Dynamic resolved = source;
    // A string is taken as an asset id and resolved through the cache. A missing asset becomes a
    // null Dynamic that is still loaded and played, since play has no null check like load's.
    if (source.isString()) {
        Ref<platform::Sound> cached = cache(source.asString());
        resolved = cached ? runtime::Dynamic(Ref<runtime::Object>(cached)) : runtime::Dynamic();
    }
    Ref<VwSound> sound = recycled();
    sound->loadEmbedded(resolved, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(soundVolume);
    sound->set_group(group ? group : defaultSoundGroup);
    sound->play();
    return sound;
}

Ref<VwSound> SoundFrontEnd::stream(const std::string& url, double soundVolume, bool looped,
                                   const Ref<VwSoundGroup>& group, bool autoDestroy, VwSound::OnComplete onComplete) {
    // An empty source sends load down its URL branch, and autoPlay is true.
    return load({}, soundVolume, looped, group, autoDestroy, true, url, std::move(onComplete));
}

// Passes true to keep the loaded sound in the asset cache.
Ref<platform::Sound> SoundFrontEnd::cache(const std::string& id) { return platform::Assets::getSound(id, true); }

void SoundFrontEnd::cacheAll() {
    // Loads every sound asset the registry lists, so later plays by id find it cached.
    for (const std::string& id : platform::Assets::list(platform::AssetType::SOUND)) cache(id);
}

double SoundFrontEnd::set_volume(double value) {
    // The value is clamped first, so 1.05 becomes 1 and -0.05 becomes 0. The handler gets 0 while
    // muted, but volume_ keeps the clamped level for unmuting.
    value = VwMath::bound(value, 0, 1);
    if (volumeHandler) volumeHandler(muted ? 0 : value);
    volume_ = value;
    return value;
}

void SoundFrontEnd::toggleMuted() {
    // Unmuting passes the stored volume_ back to the handler.
    muted = !muted;
    if (volumeHandler) volumeHandler(muted ? 0 : volume_);
    showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
    // A volume key also unmutes. muted is cleared before set_volume so the handler gets the new
    // level: at 0.5 a step up gives 0.6, and at 1 it gives 1.1, clamped to 1.
    muted = false;
    set_volume(volume_ + amount);
    showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
    // Every key action and toggleMuted come here; the tray shows only when the game has one and
    // soundTrayEnabled is set.
    if (VwSoundTray* tray = VwG::gameSoundTray(); tray && soundTrayEnabled) tray->show();
}

// A missing slot, missing keys or values of the wrong kind leave the defaults.
void SoundFrontEnd::loadSavedPrefs() {
    const auto& data = VwG::save ? VwG::save->data : nullptr;
    if (!data) return;
    // The saved volume goes through set_volume, so it is clamped as well. The mute flag is set
    // directly, with no handler call.
    const runtime::Dynamic savedVolume = data->get("volume");
    if (savedVolume.isNumber()) set_volume(savedVolume.toFloat());
    const runtime::Dynamic savedMute = data->get("mute");
    if (savedMute.isBool()) muted = savedMute.toBool();
}

void SoundFrontEnd::update(double elapsed) {
    // The music and the list update only while active. At most one key action runs per frame,
    // checked in this order: mute, then up, then down.
    if (music && music->active()) music->update(elapsed);
    if (list->active()) list->update(elapsed);
    VwKeyManager* keys = keyboard();
    // Key handling is skipped when there are no inputs or no keyboard manager among them.
    if (!keys) return;
    if (keys->anyJustReleased(muteKeys))
        toggleMuted();
    else if (keys->anyJustReleased(volumeUpKeys))
        changeVolume(0.1);
    else if (keys->anyJustReleased(volumeDownKeys))
        changeVolume(-0.1);
}

void SoundFrontEnd::pause() {
    if (music && music->exists() && music->active()) music->pause();
    // Only sounds that exist and are active are paused, but resume drops the active test and calls
    // every sound that exists.
    for (int32_t i = 0; i < list->length; ++i)
        if (VwSound* sound = list->at(i); sound && sound->exists() && sound->active()) sound->pause();
}

void SoundFrontEnd::resume() {
    if (music && music->exists()) music->resume();
    for (int32_t i = 0; i < list->length; ++i)
        if (VwSound* sound = list->at(i); sound && sound->exists()) sound->resume();
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !music->persist)) {
        music->destroy();
        // Clearing the pointer makes the next playMusic build a new VwSound. Listed sounds are
        // destroyed but stay in the list.
        music = nullptr;
    }
    for (int32_t i = 0; i < list->length; ++i)
        if (VwSound* sound = list->at(i); sound && (forceDestroy || !sound->persist)) sound->destroy();
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    // Focus calls reach every non-null sound, with no exists or active test.
    for (int32_t i = 0; i < list->length; ++i)
        if (VwSound* sound = list->at(i)) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    for (int32_t i = 0; i < list->length; ++i)
        if (VwSound* sound = list->at(i)) sound->onFocus();
}

// Whether an object is reused or made is left to the group's recycle, given the VwSound class.
Ref<VwSound> SoundFrontEnd::recycled() { return list->recycle(&VwSound::staticClass()); }

VwKeyManager* SoundFrontEnd::keyboard() {
    if (!VwG::inputs) return nullptr;
    // The first input manager that is a VwKeyManager under dynamic_cast wins, so the order of the
    // input list decides when there are several.
    for (const auto& manager : VwG::inputs->list)
        if (auto* keys = dynamic_cast<VwKeyManager*>(manager.get())) return keys;
    return nullptr;
}

RUNTIME_DEFINE_CLASS(SoundFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.SoundFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(music))
        .field(RT(muted))
        .field(RT(volumeHandler))
        .field(RT(volumeUpKeys))
        .field(RT(volumeDownKeys))
        .field(RT(muteKeys))
        .field(RT(soundTrayEnabled))
        .field(RT(defaultMusicGroup))
        .field(RT(defaultSoundGroup))
        .field(RT(list))
        .property(RT_PROP(volume))
        .method(RT(playMusic), {runtime::Dynamic(), 1.0, true})
        .method(RT(load), {runtime::Dynamic(), 1.0})
        .method(RT(play), {runtime::Dynamic(), 1.0, false, runtime::Dynamic(), true})
        .method(RT(stream), {runtime::Dynamic(), 1.0, false, runtime::Dynamic(), true})
        .method(RT(cache))
        .method(RT(cacheAll))
        .method(RT(toggleMuted))
        .method(RT(changeVolume))
        .method(RT(showSoundTray))
        .method(RT(loadSavedPrefs))
        .method(RT(update))
        .method(RT(pause))
        .method(RT(resume))
        .method(RT(destroy))
        .method(RT(onFocusLost))
        .method(RT(onFocus));
}

}  // namespace velder
