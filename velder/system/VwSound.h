#pragma once
#include <optional>
#include <string>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "runtime/Function.h"
#include "velder/VwBasic.h"
#include "velder/system/VwSoundGroup.h"
#include "velder/tweens/VwTween.h"

namespace velder {

// One playable sound: a platform sound, the channel of its current playback and the
// transform handed to it. Times and lengths are in milliseconds. The output volume is the
// product of the global mute and volume, the group's volume, the own volume and the
// proximity factor. Whoever owns the sound updates it once per step.
class VwSound : public VwBasic {
public:
    RUNTIME_CLASS(VwSound)
    using OnComplete = runtime::Function<void()>;

    VwSound();
    ~VwSound() override;
    // Construction ends in reset (a new sound is unloaded until a load).
    void init() override;

    double x = 0;
    double y = 0;
    bool persist = false;
    std::optional<std::string> name;
    std::optional<std::string> artist;
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    bool autoDestroy = false;
    OnComplete onComplete;
    const runtime::Ref<VwSoundGroup>& group() const { return group_; }
    bool looped = false;
    double loopTime = 0;
    std::optional<double> endTime = 0.0;  // null plays to the end
    runtime::Ref<VwTween> fadeTween;

    // A platform Sound, a class of one, or the identifier of a sound or music asset. An identifier
    // that holds none, or whose file does not decode, leaves a sound that plays nothing; the asset
    // registry says so once on the trace output.
    runtime::Ref<VwSound> loadEmbedded(const runtime::Dynamic& source, bool looped = false, bool autoDestroy = false,
                                       OnComplete onComplete = nullptr);
    runtime::Ref<VwSound> loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                                     OnComplete onComplete = nullptr);
    runtime::Ref<VwSound> play(bool forceRestart = false, double startTime = 0,
                               std::optional<double> endTime = std::nullopt);
    runtime::Ref<VwSound> pause();
    runtime::Ref<VwSound> resume();
    runtime::Ref<VwSound> stop();
    runtime::Ref<VwSound> fadeOut(double duration = 1, double to = 0, const runtime::Dynamic& onComplete = {});
    runtime::Ref<VwSound> fadeIn(double duration = 1, double from = 0, double to = 1,
                                 const runtime::Dynamic& onComplete = {});
    runtime::Ref<VwSound> proximity(double x, double y, const runtime::Ref<runtime::Object>& target, double radius,
                                    bool pan = true);
    void setPosition(double x = 0, double y = 0);
    double getActualVolume() const { return _volume * _volumeAdjust; }
    void updateTransform();

    double get_pan() const { return _transform ? _transform->pan : 0; }
    double set_pan(double value);
    bool get_playing() const { return static_cast<bool>(_channel); }
    double get_volume() const { return _volume; }
    double set_volume(double value);
    double get_pitch() const { return _pitch; }
    double set_pitch(double value);
    double get_time() const { return _time; }
    double set_time(double value);
    double get_length() const { return _length; }
    runtime::Ref<VwSoundGroup> set_group(const runtime::Ref<VwSoundGroup>& value);

    void update(double elapsed) override;
    void kill() override;
    // Releases the platform objects, stops a fade and leaves the group.
    void destroy() override;
    void onFocusLost();
    void onFocus();
    std::string toString() const override;

    // Internal steps, public for the front end and for access by name.
    void reset();
    void init(bool looped, bool autoDestroy, OnComplete onComplete);
    void cleanup(bool destroySound, bool resetPosition = true);
    void startSound(double startTime);
    void stopped(platform::Event& event);
    void gotID3(platform::Event& event);
    void volumeTween(double volume) { set_volume(volume); }
    // Cancels a running fade and starts a number tween of the volume.
    runtime::Ref<VwSound> fade(double from, double to, double duration, const runtime::Dynamic& onComplete);
    void cancelFade();

private:
    // What destroy and reset share: the platform objects and listeners go.
    void release();
    // The end of a playback: the channel's completion or the end time reached.
    void ended();
    double proximityFactor();

    // The platform sound and its playback, and the values the properties keep.
    runtime::Ref<platform::Sound> _sound;
    runtime::Ref<platform::SoundChannel> _channel;
    runtime::Ref<platform::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _time = 0;
    double _length = 0;
    double _pitch = 1;
    double _volumeAdjust = 1;
    // Any object with numeric fields x and y.
    runtime::Ref<runtime::Object> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;

protected:
    runtime::Ref<VwSoundGroup> group_;
};

}  // namespace velder
