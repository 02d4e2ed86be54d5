#include "platform/media/AudioStream.h"

#include <algorithm>

namespace platform {

namespace {
constexpr size_t CHUNK_FRAMES = 4096;
}

AudioStream::AudioStream(std::unique_ptr<AudioDecoder> decoder, int64_t startFrame, int loops)
    : decoder_(std::move(decoder)),
      ring_(RING_FRAMES),
      scratch_(CHUNK_FRAMES * 2),
      rate_(decoder_->sampleRate()),
      total_(decoder_->frames()),
      start_(startFrame),
      loopsLeft_(loops) {}

void AudioStream::fill() {
    std::lock_guard lock(fillLock_);
    // Reaching the start decodes up to it, so it waits for the first fill; a start the decoder
    // cannot reach plays nothing.
    if (!started_) {
        started_ = true;
        if (start_ > 0 && !decoder_->seek(start_)) ended_.store(true, std::memory_order_release);
    }
    while (!ended_.load(std::memory_order_relaxed)) {
        const size_t room = std::min(ring_.writable(), CHUNK_FRAMES);
        if (room == 0) return;
        const size_t got = decoder_->read(scratch_.data(), room);
        ring_.write(scratch_.data(), got);
        if (got > 0) continue;
        // End of the data: go round again from the start frame, or finish. A loop that yields
        // nothing at all (a stream too damaged to seek) ends the playback instead of spinning.
        const bool restarted = loopsLeft_ > 0 && decoder_->seek(start_);
        if (restarted) --loopsLeft_;
        if (!restarted || decoder_->read(scratch_.data(), 1) == 0) {
            ended_.store(true, std::memory_order_release);
        } else {
            ring_.write(scratch_.data(), 1);
        }
    }
}

}  // namespace platform
