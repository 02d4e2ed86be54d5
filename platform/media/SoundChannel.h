#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundTransform.h"

namespace platform {

// One playback of a Sound. Dispatches "soundComplete" once, on the main thread, when the
// playback reaches its natural end; never after `stop`.
class SoundChannel : public EventDispatcher {
public:
    RUNTIME_CLASS(SoundChannel)

    SoundChannel() = default;

    // Milliseconds into the sound; where it stopped or ended once it has.
    double get_position() const;
    // Loudest sample of each side over the last block mixed, after volume and pan (0..1).
    double get_leftPeak() const;
    double get_rightPeak() const;
    // Playback speed: 2 plays an octave higher in half the time.
    double get_pitch() const { return pitch_; }
    double set_pitch(double value);
    // A copy; assigning copies the given transform's volume and pan, heard at once.
    runtime::Ref<SoundTransform> get_soundTransform() const;
    runtime::Ref<SoundTransform> set_soundTransform(const runtime::Ref<SoundTransform>& value);

    void stop();

private:
    friend class Sound;

    // Starts the playback in the mixer; false when the mixer has no room.
    bool start(Mixer::Voice voice);
    void completed(double position);

    Mixer::Handle handle_;
    double finalPosition_ = 0;
    double pitch_ = 1;
    SoundTransform transform_;
};

}  // namespace platform
