/*
 * Mixes up to MAX_VOICES voices by linear interpolation between two source frames per slot,
 * reading decoded PCM directly or the frames a stream has decoded into its ring. start claims a
 * free slot under lock_ and keeps the owning pointers and completion in a main-thread array, and
 * release bumps a slot's generation so old handles go stale. Streams are filled by a decoding
 * thread that wakes every few milliseconds or when kicked, or, without that thread, by render
 * itself between chunks. The audio thread only marks voices finished; pump releases them and runs
 * their completions on the main thread.
 */
#include "platform/media/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/events/EventLoop.h"

namespace platform {

namespace {

// Pitch beyond these bounds would stall a voice or make one output frame cost thousands of reads.
constexpr double MIN_PITCH = 1.0 / 64;
constexpr double MAX_PITCH = 64;
constexpr auto DECODE_PERIOD = std::chrono::milliseconds(5);
// A ring's worth of source frames at the highest pitch and a source rate of up to four times
// the output rate.
constexpr size_t PULL_CHUNK = static_cast<size_t>(AudioStream::RING_FRAMES / MAX_PITCH / 4);

double effectivePitch(double pitch) {
    // A non-finite pitch plays at normal speed; otherwise 100 becomes 64, and 0 or a negative
    // pitch becomes 1/64.
    if (!std::isfinite(pitch)) return 1;
    return std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

}  // namespace

Mixer& Mixer::instance() {
    // Built on the first call, which is also the only call that registers the pump.
    static Mixer mixer;
    // Completions and load events reach their listeners from the main loop.
    [[maybe_unused]] static const int pump = EventLoop::addPump([] { mixer.pump(); });
    return mixer;
}

// Room for 16 posted tasks up front, so early posts do not grow the vector.
Mixer::Mixer() { posted_.reserve(16); }

// Joins the decoding thread first, since that thread calls feedStreams on this object.
Mixer::~Mixer() { stopDecodingThread(); }

Mixer::Handle Mixer::start(Voice voice) {
    const bool streamed = voice.stream != nullptr;
    // A voice with neither PCM nor stream gets a null handle and takes no slot.
    if (!streamed && !voice.pcm) return {};
    Handle handle;
    {
        std::lock_guard lock(lock_);
        // First free slot wins; with all 64 busy the handle stays null.
        for (int i = 0; i < MAX_VOICES; ++i) {
            Slot& s = slots_[i];
            if (s.busy) continue;
            s.busy = true;
            s.finished = false;
            // Raw pointer into the samples, kept valid by the shared pointer stored in owners_
            // below.
            s.pcm = streamed ? nullptr : voice.pcm->samples.data();
            s.stream = voice.stream.get();
            s.sourceRate = streamed ? voice.stream->sampleRate() : voice.pcm->sampleRate;
            const int64_t total = streamed ? voice.stream->totalFrames() : voice.pcm->frames();
            // A negative total means an unknown length, played as endless.
            s.end = total >= 0 ? total : std::numeric_limits<int64_t>::max();
            // A start past the end is pulled back to it, e.g. 500 in a 300-frame sound becomes
            // 300, and fetch then ends the voice at once.
            s.start = std::clamp<int64_t>(streamed ? voice.stream->startFrame() : voice.startFrame, 0, s.end);
            s.loopsLeft = std::max(voice.loops, 0);
            s.gainLeft = voice.gainLeft;
            s.gainRight = voice.gainRight;
            s.pitch = voice.pitch;
            // Two steps ahead: the first render shifts the first two frames into place.
            s.s1Valid = true;
            // Trace for start 10: the first fetch puts frame 10 in s1 with frac 1, the second
            // moves it to s0 and fetches 11, leaving frac 0, so the first output is exactly frame
            // 10.
            s.frac = 2;
            s.s0Index = s.s1Index = s.start;
            s.cursor = s.start;
            s.consumed = 0;
            s.ringTaken = 0;
            // In ms: start 22050 at 44100 Hz gives 500.
            s.position.store(static_cast<double>(s.start) / s.sourceRate * 1000.0, std::memory_order_relaxed);
            s.blockPeak[0] = s.blockPeak[1] = 0;
            s.peakLeft.store(0, std::memory_order_relaxed);
            s.peakRight.store(0, std::memory_order_relaxed);
            handle = {i, s.generation};
            break;
        }
    }
    // With every slot busy, the voice's shared pointers are dropped along with `voice`.
    if (!handle) return handle;
    if (streamed) {
        {
            std::lock_guard lock(streamsLock_);
            // Until a feeder sees the stream its ring is empty, so fetch returns STALL and the
            // voice waits silently rather than ending.
            streams_.push_back(voice.stream);
        }
        // Its first frames are decoded at once, not at the decoding thread's next round.
        std::lock_guard lock(decoderLock_);
        // The flag is part of the wait predicate, so a kick that arrives before the thread waits
        // is not lost.
        decoderKicked_ = true;
        decoderWake_.notify_all();
    }
    // Written outside lock_ because only the main thread touches owners_.
    owners_[handle.slot] = {std::move(voice.pcm), std::move(voice.stream), std::move(voice.onComplete)};
    return handle;
}

const Mixer::Slot* Mixer::live(Handle handle) const {
    if (handle.slot < 0 || handle.slot >= MAX_VOICES) return nullptr;
    const Slot& s = slots_[handle.slot];
    // The generation check rejects handles of released slots, even after the slot is reused.
    return s.busy && s.generation == handle.generation ? &s : nullptr;
}

Mixer::Owner Mixer::release(int slot) {
    {
        std::lock_guard lock(lock_);
        Slot& s = slots_[slot];
        // mixAll holds lock_ for a whole render, so these writes wait for a render in progress,
        // and later renders skip the slot.
        s.busy = false;
        s.pcm = nullptr;
        s.stream = nullptr;
        ++s.generation;  // completions still queued for this voice no longer match
    }
    // Handed back to the caller, so the data is freed on the main thread once the audio thread no
    // longer points at it.
    Owner owner = std::move(owners_[slot]);
    owners_[slot] = {};
    // A feeder round already under way still holds the stream in feeding_, which keeps it alive
    // until that round ends.
    if (owner.stream) unregisterStream(owner.stream);
    return owner;
}

void Mixer::unregisterStream(const std::shared_ptr<AudioStream>& stream) {
    std::lock_guard lock(streamsLock_);
    std::erase(streams_, stream);
}

double Mixer::stop(Handle handle) {
    if (!live(handle)) return 0;
    // Read before release, which bumps the generation and would make position return 0.
    const double at = position(handle);
    release(handle.slot);
    return at;
}

void Mixer::setGains(Handle handle, float left, float right) {
    std::lock_guard lock(lock_);
    // Checked and written under the lock render holds, so a render sees both gains change
    // together.
    if (!live(handle)) return;
    slots_[handle.slot].gainLeft = left;
    slots_[handle.slot].gainRight = right;
}

void Mixer::setPitch(Handle handle, double pitch) {
    std::lock_guard lock(lock_);
    if (live(handle)) slots_[handle.slot].pitch = pitch;
}

double Mixer::position(Handle handle) const {
    const Slot* s = live(handle);
    return s ? s->position.load(std::memory_order_relaxed) : 0;
}

float Mixer::leftPeak(Handle handle) const {
    const Slot* s = live(handle);
    return s ? std::min(s->peakLeft.load(std::memory_order_relaxed), 1.0f) : 0;
}

float Mixer::rightPeak(Handle handle) const {
    const Slot* s = live(handle);
    return s ? std::min(s->peakRight.load(std::memory_order_relaxed), 1.0f) : 0;
}

int Mixer::activeVoices() const {
    std::lock_guard lock(lock_);
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.busy; }));
}

double Mixer::outputRate() const {
    std::lock_guard lock(lock_);
    return outputRate_;
}

void Mixer::setOutputRate(double rate) {
    // Rejects zero, negatives and NaN, since !(NaN > 0) is true.
    if (!(rate > 0)) return;
    std::lock_guard lock(lock_);
    outputRate_ = rate;
}

Mixer::Fetch Mixer::fetch(Slot& s, float* frame, int64_t& index) {
    // A decoded sound without samples has no buffer at all: it ends before its first read.
    if (!s.stream) {
        if (s.cursor >= s.end) {
            // Example: start 0, end 100, one loop: after frame 99 the cursor goes back to 0, and
            // the second pass ends; an empty range ends at once instead of looping forever.
            if (s.loopsLeft == 0 || s.start >= s.end) return Fetch::END;
            --s.loopsLeft;
            s.cursor = s.start;
        }
        frame[0] = s.pcm[2 * s.cursor];
        frame[1] = s.pcm[2 * s.cursor + 1];
        index = s.cursor++;
        return Fetch::FRAME;
    }
    AudioRing& ring = s.stream->ring();
    if (s.ringTaken >= ring.readable()) {
        // Ended is read before the count, so that frames written before the end are seen.
        const bool ended = s.stream->ended();
        if (s.ringTaken >= ring.readable()) return ended ? Fetch::END : Fetch::STALL;
    }
    // ringTaken counts frames peeked during this render; the ring gives them up only at done, so
    // the writer cannot overwrite them while they are read.
    const float* p = ring.peek(s.ringTaken++);
    frame[0] = p[0];
    frame[1] = p[1];
    const int64_t span = s.end - s.start;
    // Maps the running count back into the loop range: start 100, end 1100, consumed 2500 gives
    // 100 + 500 = 600; an unknown end gives start + consumed.
    index = s.start + (s.end != std::numeric_limits<int64_t>::max() && span > 0 ? s.consumed % span : s.consumed);
    ++s.consumed;
    return Fetch::FRAME;
}

void Mixer::mixSlot(Slot& s, float* out, size_t frames, double outRate) {
    // Source frames per output frame: 22050 Hz into 44100 Hz at pitch 2 gives 1.0.
    const double step = s.sourceRate / outRate * effectivePitch(s.pitch);
    float peakLeft = s.blockPeak[0], peakRight = s.blockPeak[1];
    s.ringTaken = 0;
    for (size_t i = 0; i < frames; ++i) {
        // Each whole unit of frac moves one source frame, so a step of 4 fetches four frames
        // before the next output frame.
        while (s.frac >= 1) {
            if (!s.s1Valid) {
                s.finished = true;
                goto done;
            }
            // On END, next stays zero, so the last real frame fades linearly to silence over one
            // source frame before the voice finishes.
            float next[2] = {0, 0};
            int64_t index = s.s1Index + 1;
            const Fetch got = fetch(s, next, index);
            // frac stays at 1 or more, so the next render retries this same fetch, and the rest of
            // the block stays at what render zeroed.
            if (got == Fetch::STALL) goto done;  // the stream is behind: silence, no progress
            s.s0[0] = s.s1[0];
            s.s0[1] = s.s1[1];
            s.s0Index = s.s1Index;
            s.s1[0] = next[0];
            s.s1[1] = next[1];
            s.s1Index = index;
            s.s1Valid = got == Fetch::FRAME;
            s.frac -= 1;
        }
        {
            const float t = static_cast<float>(s.frac);
            // Example: s0 0.2, s1 0.6, frac 0.25 gives 0.3 before gain.
            const float left = (s.s0[0] + (s.s1[0] - s.s0[0]) * t) * s.gainLeft;
            const float right = (s.s0[1] + (s.s1[1] - s.s0[1]) * t) * s.gainRight;
            // Added, not stored, because every voice sums into the buffer render zeroed.
            out[2 * i] += left;
            out[2 * i + 1] += right;
            peakLeft = std::max(peakLeft, std::fabs(left));
            peakRight = std::max(peakRight, std::fabs(right));
            s.frac += step;
        }
    }
done:
    if (s.stream) s.stream->ring().consume(s.ringTaken);
    // Kept across chunks of one render; mixAll clears it only when a new block begins.
    s.blockPeak[0] = peakLeft;
    s.blockPeak[1] = peakRight;
    s.peakLeft.store(peakLeft, std::memory_order_relaxed);
    s.peakRight.store(peakRight, std::memory_order_relaxed);
    // A finished voice rests at the end of its last frame.
    const double at = s.finished ? static_cast<double>(std::min(s.s0Index + 1, s.end)) : s.s0Index + s.frac;
    s.position.store(at / s.sourceRate * 1000.0, std::memory_order_relaxed);
}

void Mixer::mixAll(float* out, size_t frames, bool newBlock) {
    std::lock_guard lock(lock_);
    for (Slot& s : slots_) {
        // Finished voices stay busy until pump releases them; skipping them freezes their position
        // and peaks.
        if (!s.busy || s.finished) continue;
        if (newBlock) s.blockPeak[0] = s.blockPeak[1] = 0;
        mixSlot(s, out, frames, outputRate_);
    }
}

void Mixer::render(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // Acquire pairs with the release stores made when the decoding thread starts and after it is
    // joined.
    if (decoderRunning_.load(std::memory_order_acquire)) {
        mixAll(out, frames, true);
    } else {
        // Without a decoding thread the streams are topped up here, between chunks short
        // enough for a ring to cover even at the highest pitch, so that a caller pulling a
        // long block hears every frame.
        for (size_t at = 0; at < frames; at += PULL_CHUNK) {
            // PULL_CHUNK is 32768 / 64 / 4 = 128 output frames, which use at most 128 × 4 × 64 =
            // 32768 source frames, one ring, so each ring is refilled before the next chunk.
            feedStreams();
            // Only the first chunk starts a new block, so peaks cover the whole call.
            mixAll(out + 2 * at, std::min(PULL_CHUNK, frames - at), at == 0);
        }
    }
    // Clipped only after summing; single voices and sums may exceed 1 before this.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::pump() {
    std::array<Handle, MAX_VOICES> done;
    int count = 0;
    {
        // Handles are gathered under the lock and acted on after it, because release takes lock_
        // again and the mutex is not recursive.
        std::lock_guard lock(lock_);
        for (int i = 0; i < MAX_VOICES; ++i)
            if (slots_[i].busy && slots_[i].finished) done[count++] = {i, slots_[i].generation};
    }
    for (int i = 0; i < count; ++i) {
        // An earlier completion may have stopped this voice: then it has no completion.
        if (!live(done[i])) continue;
        const double at = position(done[i]);
        Owner owner = release(done[i].slot);
        // Runs after release, so the completion may start a new voice, even in the same slot.
        if (owner.onComplete) owner.onComplete(at);
    }
    if (posted_.empty()) return;
    std::vector<std::function<void()>> tasks;
    // Swapped out, so tasks posted while these run wait for the next pump instead of growing the
    // vector being iterated.
    tasks.swap(posted_);
    for (auto& task : tasks) task();
}

void Mixer::post(std::function<void()> task) { posted_.push_back(std::move(task)); }

void Mixer::feedStreams() {
    std::lock_guard feed(feedLock_);
    {
        std::lock_guard lock(streamsLock_);
        // Copied under streamsLock_ and filled without it, so start and release on the main thread
        // are not held up by decoding.
        feeding_.assign(streams_.begin(), streams_.end());
    }
    for (auto& stream : feeding_) stream->fill();
    feeding_.clear();
}

void Mixer::startDecodingThread() {
    // A second call while the thread runs does nothing.
    if (decoder_.joinable()) return;
    decoderStop_ = false;
    // Set before the thread starts, so render stops feeding streams itself at once.
    decoderRunning_.store(true, std::memory_order_release);
    decoder_ = std::thread([this] { decodeLoop(); });
}

void Mixer::stopDecodingThread() {
    if (!decoder_.joinable()) return;
    {
        std::lock_guard lock(decoderLock_);
        decoderStop_ = true;
    }
    decoderWake_.notify_all();
    decoder_.join();
    // Cleared only after the join, so render resumes feeding once the thread has gone.
    decoderRunning_.store(false, std::memory_order_release);
}

void Mixer::decodeLoop() {
    std::unique_lock lock(decoderLock_);
    while (!decoderStop_) {
        // Decoding runs without decoderLock_, so start can kick without waiting for a whole round.
        lock.unlock();
        feedStreams();
        lock.lock();
        // Wakes after DECODE_PERIOD (5 ms), or at once on a stop or a kick; the kick is then
        // cleared for the next round.
        decoderWake_.wait_for(lock, DECODE_PERIOD, [this] { return decoderStop_ || decoderKicked_; });
        decoderKicked_ = false;
    }
}

}  // namespace platform
