/*
 * A channel is a front for one mixer voice. While `handle_` is set, position, peaks, pitch and
 * gains go to the mixer. Once the voice completes or is stopped, `handle_` is cleared and
 * `finalPosition_` answers for position. `start` copies the current transform and pitch into the
 * voice, so values set before it (as `Sound::play` does with a transform) apply from the first
 * block mixed.
 */
#include "platform/media/SoundChannel.h"

namespace platform {

bool SoundChannel::start(Mixer::Voice voice) {
    voice.gainLeft = transform_.leftGain();
    voice.gainRight = transform_.rightGain();
    voice.pitch = pitch_;
    // The mixer keeps the channel alive while it plays, so listeners hear its end even when
    // nobody else holds it.
    runtime::Ref<SoundChannel> self(this);
    // The callback keeps a strong reference, so the channel exists when the mixer reports the end.
    voice.onComplete = [self](double position) { self->completed(position); };
    handle_ = Mixer::instance().start(std::move(voice));
    // An empty handle means the mixer had no free voice.
    return static_cast<bool>(handle_);
}

void SoundChannel::completed(double position) {
    // The handle is cleared before dispatch, so listeners that read `position` get the final
    // value.
    handle_ = {};
    finalPosition_ = position;
    Event event(Event::SOUND_COMPLETE);
    dispatchEvent(event);
}

// After `stop`, this is the position that `stop` got back from the mixer.
double SoundChannel::get_position() const { return handle_ ? Mixer::instance().position(handle_) : finalPosition_; }

// Silence once the channel has ended or was never started.
double SoundChannel::get_leftPeak() const { return handle_ ? Mixer::instance().leftPeak(handle_) : 0.0; }

double SoundChannel::get_rightPeak() const { return handle_ ? Mixer::instance().rightPeak(handle_) : 0.0; }

double SoundChannel::set_pitch(double value) {
    // Kept even when not playing, because `start` copies it into the voice.
    pitch_ = value;
    if (handle_) Mixer::instance().setPitch(handle_, value);
    return value;
}

runtime::Ref<SoundTransform> SoundChannel::get_soundTransform() const {
    // A new object on each call, so editing it does not reach the channel.
    return runtime::make<SoundTransform>(transform_.volume, transform_.pan);
}

runtime::Ref<SoundTransform> SoundChannel::set_soundTransform(const runtime::Ref<SoundTransform>& value) {
    // A null transform is ignored and handed back unchanged.
    if (!value) return value;
    transform_.volume = value->volume;
    transform_.pan = value->pan;
    if (handle_) Mixer::instance().setGains(handle_, transform_.leftGain(), transform_.rightGain());
    return value;
}

void SoundChannel::stop() {
    if (!handle_) return;
    // Clearing the handle makes a second `stop` a no-op.
    finalPosition_ = Mixer::instance().stop(handle_);
    handle_ = {};
}

RUNTIME_DEFINE_CLASS(SoundChannel) {
    return runtime::ClassBuilder<Self>("platform.media.SoundChannel", &EventDispatcher::staticClass())
        .accessors(RT_GETTER(position))
        .accessors(RT_GETTER(leftPeak))
        .accessors(RT_GETTER(rightPeak))
        .accessors(RT_ACCESSORS(pitch))
        .accessors(RT_ACCESSORS(soundTransform))
        .method(RT(stop));
}

}  // namespace platform
