/*
 * Tests the Mixer. Voices play either decoded PcmData or an AudioStream, and render mixes them
 * into interleaved stereo at 44100 frames per second. pump runs completions and posted work on the
 * calling thread. The tests cover gain, pitch, resampling, loops, start offsets, positions in
 * milliseconds, peaks, capacity and stream refilling. Helpers build flat or fixture signals, and
 * WAV-backed streams whose float samples come back bit for bit. A test either uses the fixture's
 * own mixer through pull and start, or builds a local Mixer for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "AudioFixtures.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"

using namespace platform;

namespace {

// Only the rate and the samples are carried over, not the channel count, so callers pass the
// two-channel fixtures.
std::shared_ptr<const PcmData> pcmOf(const fixtures::Audio& audio) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = audio.rate;
    pcm->samples = audio.samples;
    return pcm;
}

// A flat stereo signal: every frame is (left, right).
std::shared_ptr<const PcmData> flat(int frames, float left, float right, double rate = 44100) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = rate;
    for (int i = 0; i < frames; ++i) pcm->samples.insert(pcm->samples.end(), {left, right});
    return pcm;
}

// Encodes as 32-bit float WAV, so decoding returns the same floats and outputs can be compared
// exactly. fill() runs before the stream is handed over, so its ring already holds frames.
std::shared_ptr<AudioStream> streamOf(const fixtures::Audio& audio, int64_t start = 0, int loops = 0) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(fixtures::wav(audio, -32));
    auto stream =
        std::make_shared<AudioStream>(AudioDecoder::open(std::make_unique<MemoryByteReader>(bytes)), start, loops);
    stream->fill();
    return stream;
}

class MixerTest : public ::testing::Test {
protected:
    // Pulls `frames` frames, as the audio device would.
    std::vector<float> pull(size_t frames) {
        std::vector<float> out(frames * 2);
        mixer.render(out.data(), frames);
        return out;
    }
    // Pulls in device-sized blocks until the voice has ended; returns the frames played.
    int framesUntilEnd(Mixer::Handle h, bool& ended, int limit = 200000) {
        int played = 0;
        ended = false;
        while (played < limit) {
            pull(64);
            played += 64;
            mixer.pump();
            if (ended) break;
        }
        (void)h;
        return played;
    }
    Mixer::Handle start(Mixer::Voice v) {
        auto h = mixer.start(std::move(v));
        EXPECT_TRUE(h);
        return h;
    }

    // Each TEST_F gets a fresh mixer, so no voices carry over between tests.
    Mixer mixer;
};

}  // namespace

TEST_F(MixerTest, ToneComesOutAtItsOwnLevel) {
    // At 441 Hz each cycle is 100 frames; with unit gains and a matching rate the output must
    // equal the input sample for sample.
    auto tone = fixtures::tone(1000, 441, 0.5);
    start({.pcm = pcmOf(tone)});
    auto out = pull(1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], tone.samples[2 * i]) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], tone.samples[2 * i + 1]) << i;
    }
    // Past its end the voice is silent.
    auto after = pull(10);
    for (float v : after) EXPECT_EQ(v, 0.0f);
}

TEST_F(MixerTest, GainsScaleEachSideAndVoicesAdd) {
    struct Case {
        float gainLeft, gainRight;
        float left, right;
    };
    // The voice is a flat 0.4 on both sides, so each case expects the gains times 0.4; gain 0.5
    // gives 0.2.
    const Case cases[] = {{1, 1, 0.4f, 0.4f}, {0.5f, 1, 0.2f, 0.4f}, {1, 0, 0.4f, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        Mixer m;
        m.start({.pcm = flat(100, 0.4f, 0.4f), .gainLeft = c.gainLeft, .gainRight = c.gainRight});
        std::vector<float> out(20);
        m.render(out.data(), 10);
        // Frame 5 is checked, well inside the 10 rendered frames.
        EXPECT_FLOAT_EQ(out[10], c.left);
        EXPECT_FLOAT_EQ(out[11], c.right);
    }
    // Two voices sum; the sum is held to the output range.
    start({.pcm = flat(100, 0.25f, 0.75f)});
    start({.pcm = flat(100, 0.25f, 0.75f)});
    auto out = pull(4);
    // Left 0.25+0.25 = 0.5; right 0.75+0.75 = 1.5 is held to 1.0.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
}

TEST_F(MixerTest, GainChangesTakeEffectAtOnce) {
    auto h = start({.pcm = flat(1000, 0.5f, 0.5f)});
    pull(10);
    mixer.setGains(h, 0.5f, 0.25f);
    auto out = pull(1);
    // The next frame already carries the new gains: 0.5·0.5 = 0.25 and 0.5·0.25 = 0.125.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.125f);
}

TEST_F(MixerTest, PitchScalesThePlayingTime) {
    struct Case {
        double pitch;
        double rate;
        int expected;  // output frames for 4410 source frames
    };
    // The expected output is source frames × (44100 / rate) / pitch; 4410 frames at 22050 Hz and
    // pitch 2 give 4410·2/2 = 4410.
    const Case cases[] = {{1, 44100, 4410}, {2, 44100, 2205}, {0.5, 44100, 8820}, {1, 22050, 8820}, {2, 22050, 4410}};
    for (const auto& c : cases) {
        Mixer m;
        bool ended = false;
        m.start({.pcm = flat(4410, 0.5f, 0.5f, c.rate), .pitch = c.pitch, .onComplete = [&](double) { ended = true; }});
        // Count the frames that carry sound.
        std::vector<float> out(20000 * 2);
        m.render(out.data(), 20000);
        int sounding = 0;
        // The signal is a constant 0.5, so any nonzero left sample is a frame that sounded; the
        // tolerance of 2 allows for the interpolated fade at the end.
        for (int i = 0; i < 20000; ++i) sounding += out[2 * i] != 0.0f;
        EXPECT_NEAR(sounding, c.expected, 2) << c.pitch << " " << c.rate;
        m.pump();
        EXPECT_TRUE(ended);
    }
}

TEST_F(MixerTest, ResamplingInterpolatesBetweenFrames) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = 22050;
    pcm->samples = {0.0f, 0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    start({.pcm = pcm});
    auto out = pull(6);
    // At 22050 Hz each output frame advances half a source frame. Output lands on or halfway
    // between 0, 0.5 and 1.0, and the sixth frame lies halfway between 1.0 and silence.
    const float expected[] = {0, 0.25f, 0.5f, 0.75f, 1.0f, 0.5f};  // the last frame fades toward silence
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
}

TEST_F(MixerTest, PitchCanChangeWhilePlaying) {
    bool ended = false;
    auto h = start({.pcm = flat(1000, 0.5f, 0.5f), .onComplete = [&](double) { ended = true; }});
    pull(500);
    // 500 source frames remain; at pitch 2 they take 250 output frames, so the voice has not ended
    // after 249 but has after 2 more.
    mixer.setPitch(h, 2);
    pull(249);
    mixer.pump();
    EXPECT_FALSE(ended);
    pull(2);
    mixer.pump();
    EXPECT_TRUE(ended);
}

TEST_F(MixerTest, LoopsRestartAtTheStartFrame) {
    auto ramp = fixtures::ramp(100, 100);
    bool ended = false;
    // The ramp's left side is i/100. Starting at frame 40, each pass plays frames 40..99, which is
    // 60 frames; loops = 2 means three passes, 180 frames, after which the output is silent.
    start({.pcm = pcmOf(ramp), .startFrame = 40, .loops = 2, .onComplete = [&](double) { ended = true; }});
    auto out = pull(60 * 3 + 10);
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 60; ++i) ASSERT_FLOAT_EQ(out[2 * (pass * 60 + i)], ramp.samples[2 * (40 + i)]) << pass;
    EXPECT_EQ(out[2 * 180], 0.0f);
    mixer.pump();
    EXPECT_TRUE(ended);
}

TEST_F(MixerTest, StartOffsetSkipsAheadAndPastTheEndPlaysNothing) {
    auto ramp = fixtures::ramp(1000, 1000);
    start({.pcm = pcmOf(ramp), .startFrame = 441});
    auto out = pull(2);
    EXPECT_FLOAT_EQ(out[0], ramp.samples[2 * 441]);
    EXPECT_FLOAT_EQ(out[2], ramp.samples[2 * 442]);

    Mixer m;
    bool ended = false;
    // Frame 5000 lies past the 1000-frame sound, so nothing plays and the voice ends at once. Its
    // completion reports the sound's end, 1000 frames = 1000/44.1 ms.
    m.start({.pcm = pcmOf(ramp), .startFrame = 5000, .onComplete = [&](double at) {
                 ended = true;
                 EXPECT_NEAR(at, 1000 / 44.1, 1e-9);
             }});
    std::vector<float> block(20);
    m.render(block.data(), 10);
    for (float v : block) EXPECT_EQ(v, 0.0f);
    m.pump();
    EXPECT_TRUE(ended);
}

TEST_F(MixerTest, PositionFollowsTheFramesMixed) {
    auto h = start({.pcm = flat(44100, 0.1f, 0.1f), .startFrame = 4410});
    // Positions are milliseconds of source: 4410 frames is 100 ms, 441 more is 110 ms, and 441
    // output frames at pitch 2 cover 882 source frames, 20 ms, giving 130 ms.
    EXPECT_DOUBLE_EQ(mixer.position(h), 100.0);
    pull(441);
    EXPECT_NEAR(mixer.position(h), 110.0, 1e-9);
    mixer.setPitch(h, 2);
    pull(441);
    EXPECT_NEAR(mixer.position(h), 130.0, 1e-9);
    EXPECT_NEAR(mixer.stop(h), 130.0, 1e-9);
    EXPECT_EQ(mixer.position(h), 0.0);  // the handle is stale now
}

TEST_F(MixerTest, CompletionOnceAtThePumpAndNeverAfterStop) {
    int completions = 0;
    double at = -1;
    start({.pcm = flat(100, 0.5f, 0.5f), .onComplete = [&](double p) {
               ++completions;
               at = p;
           }});
    // The voice ends within this pull, but its completion waits for pump; two pumps still give
    // only one call.
    pull(200);
    EXPECT_EQ(completions, 0);  // rendering never calls back
    mixer.pump();
    mixer.pump();
    pull(200);
    mixer.pump();
    EXPECT_EQ(completions, 1);
    // 100 frames at 44100 Hz is 100/44.1 ≈ 2.27 ms.
    EXPECT_NEAR(at, 100 / 44.1, 1e-9);
    EXPECT_EQ(mixer.activeVoices(), 0);

    // Stopped before its end, or after its end but before the pump: no completion.
    auto playing = start({.pcm = flat(100, 0.5f, 0.5f), .onComplete = [&](double) { ++completions; }});
    pull(50);
    mixer.stop(playing);
    auto ended = start({.pcm = flat(100, 0.5f, 0.5f), .onComplete = [&](double) { ++completions; }});
    pull(200);
    mixer.stop(ended);
    mixer.pump();
    pull(200);
    mixer.pump();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, ACompletionMayStopAnotherVoiceThatEndedInTheSameBlock) {
    int completions = 0;
    Mixer::Handle second;
    start({.pcm = flat(10, 0.5f, 0.5f), .onComplete = [&](double) {
               ++completions;
               mixer.stop(second);
           }});
    second = start({.pcm = flat(10, 0.5f, 0.5f), .onComplete = [&](double) { ++completions; }});
    pull(20);
    mixer.pump();
    // Both voices end in the same block. The count of 1 depends on the first completion running
    // first and stopping the second before its own completion runs.
    EXPECT_EQ(completions, 1);
}

TEST_F(MixerTest, PeaksFollowTheSignalAfterGain) {
    auto pcm = std::make_shared<PcmData>();
    for (int i = 0; i < 100; ++i) pcm->samples.insert(pcm->samples.end(), {0.8f, -0.4f});
    for (int i = 0; i < 100; ++i) pcm->samples.insert(pcm->samples.end(), {0.0f, 0.0f});
    // Only the left side is halved: the left peak is 0.8·0.5 = 0.4 and the right peak is |-0.4| =
    // 0.4.
    auto h = start({.pcm = pcm, .gainLeft = 0.5f});
    EXPECT_EQ(mixer.leftPeak(h), 0.0f);
    pull(100);
    EXPECT_FLOAT_EQ(mixer.leftPeak(h), 0.4f);
    EXPECT_FLOAT_EQ(mixer.rightPeak(h), 0.4f);
    pull(50);
    // The 50 frames just rendered are silent and both peaks drop to 0, so the peaks follow the
    // latest render.
    EXPECT_EQ(mixer.leftPeak(h), 0.0f);
    EXPECT_EQ(mixer.rightPeak(h), 0.0f);
}

TEST_F(MixerTest, RefusesVoicesBeyondItsCapacity) {
    auto pcm = flat(10, 0.1f, 0.1f);
    // Capacity is reached here; the next start fails. Once the 10-frame voices have ended and pump
    // has run, a slot is free again.
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) start({.pcm = pcm});
    EXPECT_FALSE(mixer.start({.pcm = pcm}));
    EXPECT_FALSE(mixer.start({}));  // nothing to play
    pull(20);
    mixer.pump();
    EXPECT_TRUE(mixer.start({.pcm = pcm}));
}

TEST_F(MixerTest, ADecodedVoiceWithoutSamplesEndsAtOnce) {
    // Decoding keeps no buffer for a sound without samples: nothing may be read from it.
    auto none = std::make_shared<PcmData>();
    // shrink_to_fit releases the storage, so the samples have a null data pointer, which the
    // assert checks.
    none->samples.shrink_to_fit();
    ASSERT_EQ(none->samples.data(), nullptr);
    int ended = 0;
    double endedAt = -1;
    for (int loops : {0, 3}) {
        start({.pcm = none, .startFrame = 5, .loops = loops, .onComplete = [&](double at) {
                   ++ended;
                   endedAt = at;
               }});
        auto out = pull(64);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
        mixer.pump();
        EXPECT_EQ(mixer.activeVoices(), 0);
    }
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(endedAt, 0.0);
}

namespace {

// Counts what a decoder reads.
class CountingReader : public ByteReader {
public:
    // count_ refers to the caller's counter and grows by the bytes each read actually returns;
    // seek, tell and size are forwarded without counting.
    CountingReader(std::unique_ptr<ByteReader> bytes, size_t& count) : bytes_(std::move(bytes)), count_(count) {}
    size_t read(void* target, size_t count) override {
        const size_t n = bytes_->read(target, count);
        count_ += n;
        return n;
    }
    bool seek(int64_t position) override { return bytes_->seek(position); }
    int64_t tell() const override { return bytes_->tell(); }
    int64_t size() const override { return bytes_->size(); }

private:
    std::unique_ptr<ByteReader> bytes_;
    size_t& count_;
};

}  // namespace

TEST_F(MixerTest, AStreamDecodesUpToItsStartAtItsFirstFillNotWhenMade) {
    // Reaching a later start decodes everything before it: the thread that makes the stream
    // does not wait for it.
    const auto ramp = fixtures::ramp(3 * 44100, 991);
    const auto bytes = std::make_shared<const std::vector<uint8_t>>(fixtures::ogg(ramp));
    auto reference = AudioDecoder::open(std::make_unique<MemoryByteReader>(bytes));
    ASSERT_TRUE(reference && reference->seek(2 * 44100));
    std::vector<float> expected(2 * 100);
    ASSERT_EQ(reference->read(expected.data(), 100), 100u);

    size_t read = 0;
    auto decoder =
        AudioDecoder::open(std::make_unique<CountingReader>(std::make_unique<MemoryByteReader>(bytes), read));
    ASSERT_TRUE(decoder);
    const size_t opening = read;
    auto stream = std::make_shared<AudioStream>(std::move(decoder), 2 * 44100, 0);
    // Opening the decoder reads the headers. Building the stream and starting the voice must read
    // nothing more; only the first render does.
    EXPECT_EQ(read, opening);
    EXPECT_EQ(stream->ring().readable(), 0u);
    start({.pcm = nullptr, .stream = stream});
    EXPECT_EQ(read, opening);
    auto out = pull(100);  // without a decoding thread, the pull fills first
    EXPECT_GT(read, opening);
    for (size_t i = 0; i < 2 * 100; ++i) ASSERT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST_F(MixerTest, StreamsPlayEveryFrameLoopsIncluded) {
    // Longer than the ring, so the stream refills while it plays.
    auto ramp = fixtures::ramp(AudioStream::RING_FRAMES + 5000, 977);
    const int frames = static_cast<int>(ramp.samples.size() / 2);
    bool ended = false;
    double endedAt = 0;
    auto h = start({.pcm = nullptr, .stream = streamOf(ramp, 1000, 1), .onComplete = [&](double at) {
                        ended = true;
                        endedAt = at;
                    }});
    // Start frame 1000 and one loop give two passes of frames - 1000 frames each.
    const int expected = 2 * (frames - 1000);
    std::vector<float> out;
    for (int played = 0; played < expected + 512; played += 512) {
        auto block = pull(512);
        out.insert(out.end(), block.begin(), block.end());
        if (played == 512 * 10) {
            EXPECT_NEAR(mixer.position(h), (1000 + played + 512) / 44.1, 1e-6);
        }
    }
    // Output frame i maps to source frame 1000 + i mod (frames - 1000), wrapping back to the start
    // frame on the second pass.
    for (int i = 0; i < expected; ++i) ASSERT_FLOAT_EQ(out[2 * i], ramp.samples[2 * (1000 + i % (frames - 1000))]) << i;
    EXPECT_EQ(out[2 * expected], 0.0f);
    mixer.pump();
    EXPECT_TRUE(ended);
    // Completion reports the end of the source, frames/44.1 ms, rather than the number of frames
    // played.
    EXPECT_NEAR(endedAt, frames / 44.1, 1e-6);
}

TEST_F(MixerTest, AStreamThatFallsBehindWaitsInsteadOfSkipping) {
    auto ramp = fixtures::ramp(AudioStream::RING_FRAMES * 2, AudioStream::RING_FRAMES * 2);
    mixer.startDecodingThread();  // render no longer decodes; nothing else feeds this stream
    auto stream = std::make_shared<AudioStream>(
        AudioDecoder::open(
            std::make_unique<MemoryByteReader>(std::make_shared<const std::vector<uint8_t>>(fixtures::wav(ramp, -32)))),
        0, 0);
    // The decoding thread is stopped while the stream is filled by hand, then restarted once the
    // voice is playing.
    mixer.stopDecodingThread();
    stream->fill();
    auto h = start({.pcm = nullptr, .stream = stream});
    mixer.startDecodingThread();
    // Whatever the decoding thread manages, the output is the ramp in order, without gaps.
    size_t next = 0;
    for (int round = 0; round < 20000 && next < ramp.samples.size() / 2; ++round) {
        auto block = pull(512);
        for (size_t i = 0; i < 512 && next < ramp.samples.size() / 2; ++i) {
            // The ramp's period is its whole length, so only frame 0 holds 0.0; any other zero is
            // a gap while the mixer waits for data, and it is skipped without advancing `next`.
            if (block[2 * i] == 0.0f && next != 0) continue;  // waited for the stream
            ASSERT_FLOAT_EQ(block[2 * i], ramp.samples[2 * next]) << next;
            ++next;
        }
        // The sleep gives the decoding thread time to refill the ring; 20000 rounds bound the
        // wait.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    mixer.stopDecodingThread();
    EXPECT_EQ(next, ramp.samples.size() / 2);
    mixer.stop(h);
}

TEST_F(MixerTest, CompletionRunsOnTheThreadThatPumps) {
    std::thread::id calledOn;
    start({.pcm = flat(1000, 0.5f, 0.5f), .onComplete = [&](double) { calledOn = std::this_thread::get_id(); }});
    std::thread audio([&] {
        std::vector<float> out(2048 * 2);
        mixer.render(out.data(), 2048);
    });
    audio.join();
    // Rendering on another thread ran past the voice's end without calling back, so calledOn still
    // holds the default id.
    EXPECT_EQ(calledOn, std::thread::id());
    mixer.pump();
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(MixerTest, PostedWorkRunsAtThePump) {
    int runs = 0;
    mixer.post([&] {
        ++runs;
        // Work posted while a pump runs is not picked up by that pump.
        mixer.post([&] { ++runs; });  // posted during the pump: waits for the next one
    });
    EXPECT_EQ(runs, 0);
    mixer.pump();
    EXPECT_EQ(runs, 1);
    mixer.pump();
    EXPECT_EQ(runs, 2);
}

TEST_F(MixerTest, OneLongPullHearsEveryFrameOfAStream) {
    // A single pull three times the ring's length must still hear every frame, so the stream has
    // to be refilled during the render itself.
    auto ramp = fixtures::ramp(AudioStream::RING_FRAMES * 3, 1013);
    const size_t frames = ramp.samples.size() / 2;
    start({.pcm = nullptr, .stream = streamOf(ramp)});
    auto out = pull(frames);
    for (size_t i = 0; i < frames; ++i) ASSERT_FLOAT_EQ(out[2 * i], ramp.samples[2 * i]) << i;
}
