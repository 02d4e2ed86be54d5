/*
 * Loads, plays and mixes one sound. loadEmbedded and loadStream reset the object, get a platform
 * sound and call init, which marks the sound as existing and reads its length. play and resume
 * open a channel through startSound, which hooks the channel's completion to ended. update, run
 * once per step, reads the position, recomputes the proximity factor and the output volume,
 * derives the amplitudes and ends playback once endTime is reached. cleanup stops the channel, or
 * with destroySound falls through to reset, which first calls release. The output volume is
 * written only in updateTransform, which group and fade changes also reach.
 */
#include "velder/system/VwSound.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/net/URLRequest.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/math/VwMath.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/tweens/VwTween.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;

namespace {

// True when the identifier names a registered asset of either the sound or the music type;
// soundFrom checks this first, so an asset wins over a sound class of the same name.
bool isSoundAsset(const std::string& id) {
    return platform::Assets::exists(id, platform::AssetType::SOUND) ||
           platform::Assets::exists(id, platform::AssetType::MUSIC);
}

// A platform sound from a loadable source; null when the source gives none.
Ref<platform::Sound> soundFrom(const runtime::Dynamic& source) {
    // An object source is used as it is, cast to a platform sound.
    if (source.isObject()) return runtime::cast<platform::Sound>(source.as<runtime::Object>());
    if (!source.isString()) return nullptr;
    const std::string& id = source.asString();
    // A sound asset, or else a sound class; asking the assets for neither says that it is missing.
    if (!isSoundAsset(id))
        if (const runtime::ClassInfo* cls = runtime::ClassInfo::find(id))
            if (cls->isSubclassOf(platform::Sound::staticClass())) return runtime::cast<platform::Sound>(cls->create());
    return platform::Assets::getSound(id, true);
}

// Reads a property by name as a number, so a proximity target needs only fields named x and y.
double numberField(runtime::Object& object, const char* field) {
    return runtime::getPropertyByName(&object, field).toFloat();
}

}  // namespace

VwSound::VwSound() = default;

// Unlists the sound by pointer through forget, which takes no reference, rather than through
// set_group or remove, which both take a reference to this object.
VwSound::~VwSound() {
    if (group_) group_->forget(this);
}

// The runtime's init hook only resets, so a new sound has a transform but no platform sound until
// a load.
void VwSound::init() { reset(); }

Ref<VwSound> VwSound::loadEmbedded(const runtime::Dynamic& source, bool isLooped, bool isAutoDestroy,
                                   OnComplete completion) {
    // A null source changes nothing, so an earlier load stays in place.
    if (source.isNull()) return Ref<VwSound>(this);
    // Drops any earlier sound, channel and listeners and restores the default position, volume and
    // flags before the new source is taken.
    reset();
    _sound = soundFrom(source);
    init(isLooped, isAutoDestroy, std::move(completion));
    return Ref<VwSound>(this);
}

Ref<VwSound> VwSound::loadStream(const std::string& url, bool isLooped, bool isAutoDestroy, OnComplete completion) {
    reset();
    _sound = runtime::make<platform::Sound>();
    // The sound is this object's own: a listener that held this object would keep both.
    _sound->addEventListener(platform::Event::ID3, platform::weakEventListener(this, &VwSound::gotID3));
    _sound->load(runtime::make<platform::URLRequest>(url));
    init(isLooped, isAutoDestroy, std::move(completion));
    return Ref<VwSound>(this);
}

void VwSound::init(bool isLooped, bool isAutoDestroy, OnComplete completion) {
    looped = isLooped;
    autoDestroy = isAutoDestroy;
    updateTransform();
    exists_ = true;
    onComplete = std::move(completion);
    // The length is read once, here; it is 0 when there is no platform sound.
    _length = _sound ? _sound->get_length() : 0;
    // The end time defaults to the length, but play replaces it with its own argument.
    endTime = _length;
}

// Without forceRestart a sound that is already playing is left alone; with it, the channel stops
// and the position resets first. A paused sound restarts at its paused time instead of startTime:
// paused at 1500, play(false, 0) continues at 1500.
Ref<VwSound> VwSound::play(bool forceRestart, double startTime, std::optional<double> end) {
    // Does nothing for a sound that was never loaded, or whose channel failed to open, since
    // startSound then clears exists_.
    if (!exists_) return Ref<VwSound>(this);
    if (forceRestart)
        cleanup(false, true);
    else if (_channel)
        return Ref<VwSound>(this);
    startSound(_paused ? _time : startTime);
    // Set after starting; a null end leaves the channel's own completion to end playback.
    endTime = end;
    return Ref<VwSound>(this);
}

// Keeps the channel position and stops the channel without resetting it, so resume, or play
// without forceRestart, continues from there.
Ref<VwSound> VwSound::pause() {
    if (!_channel) return Ref<VwSound>(this);
    _time = _channel->get_position();
    _paused = true;
    cleanup(false, false);
    return Ref<VwSound>(this);
}

// Only a paused sound restarts; stop and a forced restart clear the paused flag.
Ref<VwSound> VwSound::resume() {
    if (_paused) startSound(_time);
    return Ref<VwSound>(this);
}

Ref<VwSound> VwSound::stop() {
    // With autoDestroy the sound goes back to its unloaded state; otherwise only the channel goes
    // and the position returns to 0.
    cleanup(autoDestroy, true);
    return Ref<VwSound>(this);
}

Ref<VwSound> VwSound::fadeOut(double duration, double to, const runtime::Dynamic& onComplete) {
    // Fades from the sound's current own volume, not from the output volume.
    return fade(_volume, to, duration, onComplete);
}

Ref<VwSound> VwSound::fadeIn(double duration, double from, double to, const runtime::Dynamic& onComplete) {
    // Starts playback first when there is no channel, so the fade can be heard; play does nothing
    // for a sound that does not exist.
    if (!_channel) play();
    return fade(from, to, duration, onComplete);
}

Ref<VwSound> VwSound::fade(double from, double to, double duration, const runtime::Dynamic& onComplete) {
    cancelFade();
    // Each tween value goes through volumeTween to set_volume, which clamps it to 0..1 and applies
    // it at once.
    fadeTween = VwTween::num(from, to, duration, runtime::record({{"onComplete", onComplete}}),
                             runtime::bindMethod<void(double)>(this, &VwSound::volumeTween));
    return Ref<VwSound>(this);
}

void VwSound::cancelFade() {
    if (!fadeTween) return;
    Ref<VwSound> keep(this);  // the tween's function may hold the last other reference
    // Cleared before cancelling, so any call back into cancelFade during the cancel finds no
    // tween.
    Ref<VwTween> fading = std::move(fadeTween);
    fading->cancel();
}

Ref<VwSound> VwSound::proximity(double atX, double atY, const Ref<runtime::Object>& target, double radius, bool pan) {
    // Only stored; the factor and the pan change on the next update.
    x = atX;
    y = atY;
    _target = target;
    _radius = radius;
    _proximityPan = pan;
    return Ref<VwSound>(this);
}

void VwSound::setPosition(double atX, double atY) {
    x = atX;
    y = atY;
}

void VwSound::updateTransform() {
    if (!_transform) return;  // destroyed
    const auto& global = VwG::sound;
    // Without a global sound front end the global factor is 1; muting makes it 0 whatever the
    // global volume.
    const double globalVolume = global ? (global->muted ? 0 : 1) * global->get_volume() : 1;
    // For example, a global volume of 0.5, a group volume of 0.8, an own volume of 1 and a
    // proximity factor of 0.5 give 0.5 * 0.8 * 1 * 0.5 = 0.2.
    _transform->volume = globalVolume * (group_ ? group_->volume() : 1) * _volume * _volumeAdjust;
    // Handed to the live channel again so that changes are heard during playback.
    if (_channel) _channel->set_soundTransform(_transform);
}

double VwSound::set_pan(double value) {
    // Stored on the transform; the channel receives it the next time updateTransform passes the
    // transform on.
    if (_transform) _transform->pan = value;
    return value;
}

double VwSound::set_volume(double value) {
    // The kept volume is clamped, but the given value is returned: set_volume(1.5) keeps 1 and
    // returns 1.5.
    _volume = VwMath::bound(value, 0, 1);
    updateTransform();
    return value;
}

double VwSound::set_pitch(double value) {
    // Applied at once to a live channel and kept for the channels that startSound opens later.
    if (_channel) _channel->set_pitch(value);
    _pitch = value;
    return value;
}

double VwSound::set_time(double value) {
    // Seeking a playing sound stops its channel and opens a new one at the new time; otherwise
    // only the stored time changes.
    if (_channel) {
        cleanup(false, true);
        startSound(value);
    }
    _time = value;
    return value;
}

Ref<VwSoundGroup> VwSound::set_group(const Ref<VwSoundGroup>& value) {
    // The field changes before the group calls, so add and remove find the sound's group already
    // in agreement and do not call back into set_group.
    if (group_ == value) return value;
    Ref<VwSoundGroup> old = group_;
    group_ = value;
    if (old) old->remove(Ref<VwSound>(this));
    if (value) value->add(Ref<VwSound>(this));
    updateTransform();
    return value;
}

// The distance factor: 1 at the target, 0 at the radius and beyond. A radius of 0 (or less)
// hears the sound only at the target itself, and pans it to the side it lies on.
double VwSound::proximityFactor() {
    if (!_target) return 1;
    const double dx = x - numberField(*_target, "x");
    const double dy = y - numberField(*_target, "y");
    const double distance = std::sqrt(dx * dx + dy * dy);
    double ratio;
    // For example, a target 30 away with a radius of 120 gives a ratio of 0.25 and a factor of
    // 0.75; at 200 away the ratio is capped at 1, giving a factor of 0.
    if (_radius > 0)
        ratio = VwMath::bound(distance / _radius, 0, 1);
    else
        ratio = distance > 0 ? 1 : 0;
    if (_proximityPan && _transform)
        _transform->pan = _radius > 0 ? VwMath::bound(dx / _radius, -1, 1) : (dx > 0) - (dx < 0);
    return 1 - ratio;
}

void VwSound::update(double) {
    if (!_channel) return;
    Ref<VwSound> keep(this);  // a completion may drop the last other reference
    _time = _channel->get_position();
    _volumeAdjust = proximityFactor();
    updateTransform();
    // The peaks are divided by the applied volume, so the amplitudes describe the sound itself and
    // not its loudness; at zero volume they are set to 0 to avoid a division by zero.
    const double volume = _transform ? _transform->volume : 0;
    if (volume > 0) {
        amplitudeLeft = _channel->get_leftPeak() / volume;
        amplitudeRight = _channel->get_rightPeak() / volume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitude = amplitudeLeft = amplitudeRight = 0;
    }
    // Reaching the end time ends playback the same way the channel's completion does, looping or
    // stopping.
    if (endTime && _time >= *endTime) ended();
}

void VwSound::kill() {
    // The base kill runs first; the sound then loses its channel and position but stays loaded.
    VwBasic::kill();
    cleanup(false, true);
}

// Shared by destroy and reset. It stops a fade, removes the listeners from the channel and the
// sound before dropping them, clears exists_ and active_, and runs the base destroy.
void VwSound::release() {
    cancelFade();  // a fade would otherwise keep writing to a released sound
    _transform = nullptr;
    exists_ = false;
    active_ = false;
    _target = nullptr;
    name.reset();
    artist.reset();
    if (_channel) {
        _channel->removeEventListener(platform::Event::SOUND_COMPLETE,
                                      platform::eventListener(this, &VwSound::stopped));
        _channel->stop();
        _channel = nullptr;
    }
    if (_sound) {
        _sound->removeEventListener(platform::Event::ID3, platform::eventListener(this, &VwSound::gotID3));
        _sound = nullptr;
    }
    onComplete = nullptr;
    VwBasic::destroy();
}

void VwSound::destroy() {
    Ref<VwSound> keep(this);  // leaving the group may drop the last other reference
    // The group is left before release, and the held reference keeps the object alive while it
    // does.
    set_group(nullptr);
    release();
}

void VwSound::reset() {
    release();
    x = y = _time = 0;
    _paused = false;
    looped = false;
    _volume = 1;
    _volumeAdjust = 1;
    loopTime = 0;
    // Zero rather than null, until init sets the end time to the length.
    endTime = 0.0;
    _target = nullptr;
    _radius = 0;
    _proximityPan = false;
    visible_ = false;
    amplitude = amplitudeLeft = amplitudeRight = 0;
    autoDestroy = false;
    // release has cleared the transform, so reset makes a new one; every reset or loaded sound
    // therefore has a transform.
    if (!_transform) _transform = runtime::make<platform::SoundTransform>();
    _transform->pan = 0;
}

void VwSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        // reset already stops and drops the channel through release.
        reset();
        return;
    }
    if (_channel) {
        _channel->removeEventListener(platform::Event::SOUND_COMPLETE,
                                      platform::eventListener(this, &VwSound::stopped));
        _channel->stop();
        _channel = nullptr;
    }
    active_ = false;
    if (resetPosition) {
        _time = 0;
        _paused = false;
    }
}

void VwSound::startSound(double startTime) {
    if (!_sound) return;
    _time = startTime;
    _paused = false;
    // Opened at _time through the shared transform, so the current volume and pan apply from the
    // start.
    _channel = _sound->play(_time, 0, _transform);
    if (_channel) {
        _channel->set_pitch(_pitch);
        _channel->addEventListener(platform::Event::SOUND_COMPLETE, platform::eventListener(this, &VwSound::stopped));
        active_ = true;
    } else {
        // A failed open marks the sound as not existing, so play does nothing until a new load.
        exists_ = false;
        active_ = false;
    }
}

void VwSound::stopped(platform::Event&) { ended(); }

void VwSound::ended() {
    Ref<VwSound> keep(this);
    // The completion runs first, and on every pass of a loop.
    if (onComplete) onComplete();
    if (looped) {
        cleanup(false, true);
        // cleanup has cleared the paused flag, so the loop starts at loopTime and keeps the same
        // end time.
        play(false, loopTime, endTime);
    } else {
        cleanup(autoDestroy, true);
    }
}

void VwSound::gotID3(platform::Event&) {
    if (!_sound) return;
    if (auto id3 = _sound->get_id3()) {
        name = id3->songName;
        artist = id3->artist;
    }
    // Removes itself after the first report, so the tags are taken once.
    _sound->removeEventListener(platform::Event::ID3, platform::eventListener(this, &VwSound::gotID3));
}

void VwSound::onFocusLost() {
    // Remembers whether the sound was already paused, so regaining focus resumes only what losing
    // focus paused.
    _alreadyPaused = _paused;
    pause();
}

void VwSound::onFocus() {
    if (!_alreadyPaused) resume();
}

std::string VwSound::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("playing", get_playing()),
                                         LabelValuePair::weak("time", _time), LabelValuePair::weak("length", _length),
                                         LabelValuePair::weak("volume", _volume)});
}

RUNTIME_DEFINE_CLASS(VwSound) {
    // Registers the fields, accessors, property and methods for access by name, with VwBasic as
    // the parent class.
    return runtime::ClassBuilder<Self>("velder.system.VwSound", &VwBasic::staticClass())
        .constructor<>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(persist))
        .field(RT(name))
        .field(RT(artist))
        .field(RT(amplitude))
        .field(RT(amplitudeLeft))
        .field(RT(amplitudeRight))
        .field(RT(autoDestroy))
        .field(RT(onComplete))
        .accessors(RT_ACCESSORS(pan))
        .accessors(RT_GETTER(playing))
        .accessors(RT_ACCESSORS(volume))
        .accessors(RT_ACCESSORS(pitch))
        .accessors(RT_ACCESSORS(time))
        .accessors(RT_GETTER(length))
        .property(RT_PROP(group))
        .field(RT(looped))
        .field(RT(loopTime))
        .field(RT(endTime))
        .field(RT(fadeTween))
        .field(RT(_sound))
        .field(RT(_channel))
        .field(RT(_transform))
        .field(RT(_paused))
        .field(RT(_volume))
        .field(RT(_time))
        .field(RT(_length))
        .field(RT(_pitch))
        .field(RT(_volumeAdjust))
        .field(RT(_target))
        .field(RT(_radius))
        .field(RT(_proximityPan))
        .field(RT(_alreadyPaused))
        .method(RT(loadEmbedded))
        .method(RT(loadStream))
        .method(RT(play))
        .method(RT(pause))
        .method(RT(resume))
        .method(RT(stop))
        .method(RT(fadeOut), {1.0})
        .method(RT(fadeIn), {1.0, 0.0, 1.0})
        .method(RT(proximity), {0.0, 0.0, runtime::Dynamic(), 0.0, true})
        .method(RT(setPosition))
        .method(RT(getActualVolume))
        .method(RT(updateTransform))
        .method(RT(onFocusLost))
        .method(RT(onFocus))
        .method(RT(volumeTween));
}

}  // namespace velder
