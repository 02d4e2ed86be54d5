#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/AudioDecoder.h"
#include "platform/media/AudioRing.h"

namespace platform {

// One playback decoded as it plays: a decoding thread fills the ring ahead of the mixer,
// which reads it from the audio thread. Loops are decoded into the ring as they come.
class AudioStream {
public:
    static constexpr size_t RING_FRAMES = 32768;

    // Starts at `startFrame`, which the first fill moves to; plays 1 + `loops` times.
    AudioStream(std::unique_ptr<AudioDecoder> decoder, int64_t startFrame, int loops);

    double sampleRate() const { return rate_; }
    int64_t totalFrames() const { return total_; }
    int64_t startFrame() const { return start_; }

    // Decodes until the ring is full or the audio is over; any thread but the audio thread.
    void fill();

    AudioRing& ring() { return ring_; }
    // True once the last frame is in the ring.
    bool ended() const { return ended_.load(std::memory_order_acquire); }

private:
    std::mutex fillLock_;
    std::unique_ptr<AudioDecoder> decoder_;
    AudioRing ring_;
    std::vector<float> scratch_;
    double rate_;
    int64_t total_;
    int64_t start_;
    int loopsLeft_;
    bool started_ = false;  // the decoder has been moved to the start frame
    std::atomic<bool> ended_{false};
};

}  // namespace platform
