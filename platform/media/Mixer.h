#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/AudioStream.h"
#include "platform/media/PcmData.h"

namespace platform {

// Mixes every playing voice into interleaved stereo float at the output rate.
//
// Threads: `render` runs on the audio thread (or on whoever pulls samples when no device is
// open); everything else runs on the main thread. They share the voice table under one lock
// that the main thread holds only for a few field writes, so the audio thread never waits
// long; `render` allocates nothing and frees nothing. Positions and peaks are published as
// atomics. Finished voices are handed back to the main thread by `pump`, which the event
// loop runs once per iteration.
class Mixer {
public:
    static constexpr int MAX_VOICES = 64;

    // Names one playback; stale once the voice is released.
    struct Handle {
        int slot = -1;
        uint32_t generation = 0;
        explicit operator bool() const { return slot >= 0; }
    };

    struct Voice {
        std::shared_ptr<const PcmData> pcm;             // either decoded frames
        std::shared_ptr<AudioStream> stream = nullptr;  // or a stream (already positioned at its start)
        int64_t startFrame = 0;                         // where a decoded voice starts and loops back to
        int loops = 0;                                  // a decoded voice plays 1 + loops times
        float gainLeft = 1, gainRight = 1;
        double pitch = 1;
        // Runs on the main thread after the voice's natural end, with its final position in ms.
        std::function<void(double)> onComplete = nullptr;
    };

    // The program's mixer; its pump is registered with the event loop.
    static Mixer& instance();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Null handle when every voice is busy.
    Handle start(Voice voice);
    // Ends a voice without its completion; returns its position in ms (0 for a stale handle).
    double stop(Handle handle);
    void setGains(Handle handle, float left, float right);
    void setPitch(Handle handle, double pitch);
    double position(Handle handle) const;  // ms
    float leftPeak(Handle handle) const;
    float rightPeak(Handle handle) const;
    int activeVoices() const;

    double outputRate() const;
    void setOutputRate(double rate);

    // Audio thread: writes `frames` stereo frames. Without a decoding thread it first tops
    // up the streams itself, so that tests pulling samples hear every frame.
    void render(float* out, size_t frames);

    // Main thread: completions of voices that ended by themselves, then work posted with `post`.
    void pump();
    // Runs `task` on the main thread at the next pump.
    void post(std::function<void()> task);

    // A real device plays in real time: streams are then decoded on a thread of their own.
    void startDecodingThread();
    void stopDecodingThread();

private:
    enum class Fetch { FRAME, END, STALL };

    struct Slot {
        bool busy = false;
        bool finished = false;
        uint32_t generation = 0;
        const float* pcm = nullptr;
        AudioStream* stream = nullptr;
        double sourceRate = 44100;
        int64_t start = 0;
        int64_t end = 0;  // one past the last frame
        int loopsLeft = 0;
        float gainLeft = 1, gainRight = 1;
        double pitch = 1;
        // Resampler: output lies between frames s0 and s1, `frac` of the way.
        float s0[2] = {0, 0}, s1[2] = {0, 0};
        bool s1Valid = true;
        double frac = 0;
        int64_t s0Index = 0, s1Index = 0;
        int64_t cursor = 0;    // decoded voices: next frame to read
        int64_t consumed = 0;  // streams: frames taken from the ring so far
        size_t ringTaken = 0;  // streams: frames taken during the current render
        std::atomic<double> position{0};
        float blockPeak[2] = {0, 0};  // over the current render so far
        std::atomic<float> peakLeft{0}, peakRight{0};
    };

    // Main-thread companions of a slot: what keeps its data alive, and its completion.
    struct Owner {
        std::shared_ptr<const PcmData> pcm;
        std::shared_ptr<AudioStream> stream;
        std::function<void(double)> onComplete = nullptr;
    };

    const Slot* live(Handle handle) const;
    Owner release(int slot);
    void unregisterStream(const std::shared_ptr<AudioStream>& stream);
    void feedStreams();
    void decodeLoop();
    void mixAll(float* out, size_t frames, bool newBlock);
    void mixSlot(Slot& slot, float* out, size_t frames, double outRate);
    Fetch fetch(Slot& slot, float* frame, int64_t& index);

    mutable std::mutex lock_;
    std::array<Slot, MAX_VOICES> slots_;
    double outputRate_ = 44100;

    std::array<Owner, MAX_VOICES> owners_;  // main thread only
    std::vector<std::function<void()>> posted_;

    std::mutex streamsLock_;
    std::vector<std::shared_ptr<AudioStream>> streams_;
    std::mutex feedLock_;                                // one feeder at a time
    std::vector<std::shared_ptr<AudioStream>> feeding_;  // the feeder's working copy

    std::thread decoder_;
    std::mutex decoderLock_;
    std::condition_variable decoderWake_;
    bool decoderStop_ = false;
    bool decoderKicked_ = false;  // a stream started: decode now
    std::atomic<bool> decoderRunning_{false};
};

}  // namespace platform
