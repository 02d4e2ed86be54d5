/*
 * Checks how Sounds decoded from bytes in memory sound when the shared Mixer singleton renders
 * them. It covers level, volume and pan, transform copies, pitch, loops, start offsets, completion
 * delivery, peaks, and streamed music against full decoding. It also covers tags, bad data,
 * reloading, lookup by class name and embedded assets. Each test loads bytes into a Sound and
 * plays it to get a channel that the mixer holds. It then calls pull to render interleaved stereo
 * as the audio device would, and EventLoop::runPumps to deliver queued events on the calling
 * thread. TearDown renders a long block and pumps so no channel or event carries into the next
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "AudioFixtures.h"
#include "platform/assets/EmbeddedAssets.h"
#include "platform/assets/Resources.h"
#include "platform/events/EventLoop.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

Ref<ByteArray> bytesOf(const std::vector<uint8_t>& bytes) { return ByteArray::fromBytes(bytes.data(), bytes.size()); }

// With music set, the bytes are streamed while playing rather than decoded at load;
// MusicStreamsTheSameSamplesAsADecodedSound compares the two paths.
Ref<Sound> load(const std::vector<uint8_t>& bytes, bool music = false) {
    auto sound = make<Sound>();
    auto array = bytesOf(bytes);
    sound->loadCompressedDataFromByteArray(array, array->get_length(), music);
    return sound;
}

// Counts the events of one type that an object hears.
struct Counter {
    int count = 0;
    // The thread of the last delivery, which the tests compare with the main thread.
    std::thread::id thread;
    // Holding the target as a Ref keeps a channel reachable after every other handle on it has
    // been dropped.
    Ref<EventDispatcher> target;
    std::string text;
    void listen(EventDispatcher& on, const std::string& type) {
        on.addEventListener(type, EventListener([this](Event& e) {
                                ++count;
                                thread = std::this_thread::get_id();
                                target = e.target;
                                if (auto* io = dynamic_cast<IOErrorEvent*>(&e)) text = io->text;
                            }));
    }
};

class SoundTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Leave the shared mixer empty for the next test.
        pull(1 << 18);
        EventLoop::runPumps();
    }
    // Each frame is two floats, left then right, so a frame count of n fills 2n floats.
    static std::vector<float> pull(size_t frames) {
        std::vector<float> out(frames * 2);
        Mixer::instance().render(out.data(), frames);
        return out;
    }
};

}  // namespace

TEST_F(SoundTest, ToneComesOutAtItsLevelAndLength) {
    auto tone = fixtures::tone(4410, 441, 0.5);
    auto sound = load(fixtures::wav(tone, -32));
    EXPECT_DOUBLE_EQ(sound->get_length(), 100.0);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    auto out = pull(4410);
    // At volume 1 and pan 0 the left side equals the input sample exactly, so centre pan does not
    // attenuate.
    for (int i = 0; i < 4410; ++i) ASSERT_FLOAT_EQ(out[2 * i], tone.samples[2 * i]) << i;
    EXPECT_DOUBLE_EQ(channel->get_position(), 100.0);
}

TEST_F(SoundTest, VolumeAndPanScaleTheTwoSides) {
    struct Case {
        double volume, pan;
        float left, right;
    };
    // Each case expects, for an input of 0.5 on both sides, the left and right output levels. A
    // positive pan scales the left by 1 - pan and a negative pan scales the right by 1 + pan, both
    // on top of the volume. For example, volume 0.5 with pan -0.5 gives a left of 0.5 × 0.5 = 0.25
    // and a right of 0.25 × 0.5 = 0.125. A pan of 3 gives the same as a pan of 1.
    const Case cases[] = {
        {1, 0, 0.5f, 0.5f},    {0.5, 0, 0.25f, 0.25f},     {1, -1, 0.5f, 0}, {1, 1, 0, 0.5f},
        {1, 0.5, 0.25f, 0.5f}, {0.5, -0.5, 0.25f, 0.125f}, {0, 0, 0, 0},     {1, 3, 0, 0.5f},
    };
    // 200 floats make 100 stereo frames, all at 0.5.
    auto sound = load(fixtures::wav({std::vector<float>(200, 0.5f), 2, 44100}, -32));
    for (const auto& c : cases) {
        auto channel = sound->play(0, 0, make<SoundTransform>(c.volume, c.pan));
        ASSERT_TRUE(channel);
        auto out = pull(1);
        EXPECT_FLOAT_EQ(out[0], c.left) << c.volume << " " << c.pan;
        EXPECT_FLOAT_EQ(out[1], c.right) << c.volume << " " << c.pan;
        // Stopping leaves the next case alone in the mixer, so its single frame is not summed with
        // this one.
        channel->stop();
    }
}

TEST_F(SoundTest, TransformChangesAreHeardAtOnceAndReadsAreCopies) {
    auto sound = load(fixtures::wav({std::vector<float>(2000, 0.5f), 2, 44100}, -32));
    auto channel = sound->play();
    pull(10);
    // The transform read back is a copy: changing it alone does not change what the channel plays.
    auto transform = channel->get_soundTransform();
    transform->pan = -1;
    EXPECT_FLOAT_EQ(pull(1)[1], 0.5f);  // not assigned yet
    channel->set_soundTransform(transform);
    EXPECT_FLOAT_EQ(pull(1)[1], 0.0f);
    transform->pan = 1;  // the channel kept a copy
    EXPECT_EQ(channel->get_soundTransform()->pan, -1);
    EXPECT_FLOAT_EQ(pull(1)[1], 0.0f);
}

TEST_F(SoundTest, PitchTwoHalvesThePlayingTime) {
    auto sound = load(fixtures::wav({std::vector<float>(2 * 8820, 0.5f), 2, 44100}, -32));
    Counter done;
    auto channel = sound->play();
    channel->set_pitch(2);
    EXPECT_EQ(channel->get_pitch(), 2);
    done.listen(*channel, Event::SOUND_COMPLETE);
    // At pitch 2, each output frame consumes two source frames. 4400 output frames use 8800 of the
    // 8820 source frames, so the position is 8800 / 44.1 ms, just under 200, and no completion has
    // been sent yet.
    pull(4400);
    EventLoop::runPumps();
    EXPECT_EQ(done.count, 0);
    EXPECT_NEAR(channel->get_position(), 8800 / 44.1, 1e-9);
    // 20 more output frames use up the last 20 source frames. The position then stops at the 200
    // ms length, and the pump delivers the completion.
    pull(20);
    EventLoop::runPumps();
    EXPECT_EQ(done.count, 1);
    EXPECT_DOUBLE_EQ(channel->get_position(), 200.0);
}

TEST_F(SoundTest, LoopsRestartAtTheStartTimeAndCompleteOnce) {
    auto ramp = fixtures::ramp(441, 441);
    auto sound = load(fixtures::wav(ramp, -32));
    Counter done;
    auto channel = sound->play(5, 2);  // 5 ms = frame 220.5, rounded to 221
    done.listen(*channel, Event::SOUND_COMPLETE);
    // Two loops give three passes, each of the 220 frames from frame 221 to the sound's end at
    // frame 441, plus ten frames past the last pass.
    auto out = pull(3 * 220 + 10);
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 220; ++i) ASSERT_FLOAT_EQ(out[2 * (220 * pass + i)], ramp.samples[2 * (221 + i)]);
    EventLoop::runPumps();
    // A second pump shows that the completion is sent once, not once per pass.
    EventLoop::runPumps();
    EXPECT_EQ(done.count, 1);
}

TEST_F(SoundTest, StartOffsetSkipsAhead) {
    auto ramp = fixtures::ramp(44100, 44100);
    auto sound = load(fixtures::wav(ramp, -32));
    auto channel = sound->play(500);
    // 500 ms is frame 22050 at 44100 Hz. The position reads 500 before anything renders.
    EXPECT_DOUBLE_EQ(channel->get_position(), 500.0);
    auto out = pull(441);
    EXPECT_FLOAT_EQ(out[0], ramp.samples[2 * 22050]);
    // 441 rendered frames add 10 ms.
    EXPECT_NEAR(channel->get_position(), 510.0, 1e-9);
    // A negative start plays from the beginning.
    channel->stop();
    // If play returned nullptr, the -1 would fail the check; the ramp's first sample is 0.
    EXPECT_FLOAT_EQ(sound->play(-20) ? pull(1)[0] : -1.0f, 0.0f);
}

TEST_F(SoundTest, CompletionOnceOnTheMainThreadNeverAfterStop) {
    auto sound = load(fixtures::wav(fixtures::tone(441, 441, 0.5), -32));
    Counter ended, stopped;
    SoundChannel* endedChannel;
    {
        // Nobody but the mixer holds this channel while it plays.
        auto channel = sound->play();
        endedChannel = channel.get();
        ended.listen(*channel, Event::SOUND_COMPLETE);
    }
    // This second channel also ends during the background render, but it is stopped before any
    // pump runs.
    auto other = sound->play();
    stopped.listen(*other, Event::SOUND_COMPLETE);

    std::thread audio([] { pull(1000); });  // as the device's thread would
    audio.join();
    // The render thread only queues the completion; nothing is delivered until a pump runs on the
    // main thread.
    EXPECT_EQ(ended.count, 0);
    other->stop();  // ended during that render, stopped before the pump
    EventLoop::runPumps();
    EventLoop::runPumps();
    pull(1000);
    EventLoop::runPumps();
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(ended.thread, std::this_thread::get_id());
    EXPECT_EQ(ended.target.get(), endedChannel);
    EXPECT_EQ(stopped.count, 0);
    // Stopping after the end keeps the position at the sound's 10 ms length.
    EXPECT_DOUBLE_EQ(other->get_position(), 10.0);
    // Stopping twice, or after the end, is harmless.
    other->stop();
    // A listener that fails if called proves that stopping an ended channel sends nothing more.
    ended.target->addEventListener(Event::SOUND_COMPLETE, EventListener([](Event&) { FAIL(); }));
    static_cast<SoundChannel*>(ended.target.get())->stop();
    EventLoop::runPumps();
}

TEST_F(SoundTest, PeaksFollowTheSignal) {
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i) samples.insert(samples.end(), {0.8f, -0.6f});
    for (int i = 0; i < 1000; ++i) samples.insert(samples.end(), {0.2f, 0.0f});
    auto sound = load(fixtures::wav({samples, 2, 44100}, -32));
    // Volume 0.5 with pan left at its default of 0 halves both sides.
    auto channel = sound->play(0, 0, make<SoundTransform>(0.5));
    EXPECT_EQ(channel->get_leftPeak(), 0.0);
    pull(1000);
    // After the first 1000 frames, the left peak is 0.8 × 0.5 and the right peak is the magnitude
    // of -0.6 × 0.5.
    EXPECT_FLOAT_EQ(channel->get_leftPeak(), 0.4f);
    EXPECT_FLOAT_EQ(channel->get_rightPeak(), 0.3f);
    pull(500);
    // The peaks follow the latest block, not a running maximum: after 500 frames at 0.2 and 0,
    // they drop to 0.1 and 0.
    EXPECT_FLOAT_EQ(channel->get_leftPeak(), 0.1f);
    EXPECT_FLOAT_EQ(channel->get_rightPeak(), 0.0f);
    pull(1000);
    EventLoop::runPumps();
    // Once the sound has ended and the pump has run, the peaks read zero.
    EXPECT_EQ(channel->get_leftPeak(), 0.0);
}

TEST_F(SoundTest, MusicStreamsTheSameSamplesAsADecodedSound) {
    auto bytes = fixtures::ogg(fixtures::tone(3 * 44100, 330, 0.6), {{"TITLE", "Tune"}, {"ARTIST", "Band"}});
    auto decoded = load(bytes);
    auto streamed = load(bytes, true);
    EXPECT_DOUBLE_EQ(decoded->get_length(), 3000.0);
    EXPECT_DOUBLE_EQ(streamed->get_length(), 3000.0);
    EXPECT_EQ(streamed->get_id3()->songName, "Tune");
    EXPECT_EQ(streamed->get_id3()->artist, "Band");

    auto a = decoded->play(1000, 0, make<SoundTransform>(1, -1));  // left side only
    auto b = streamed->play(1000, 0, make<SoundTransform>(1, 1));  // right side only
    Counter aDone, bDone;
    aDone.listen(*a, Event::SOUND_COMPLETE);
    bDone.listen(*b, Event::SOUND_COMPLETE);
    // Starting at 1000 ms leaves 2 s, or 88200 frames. 87 blocks of 1024 frames (89088 in all)
    // cover that, so both channels reach their end.
    for (int block = 0; block < 2 * 44100 / 1024 + 1; ++block) {
        auto out = pull(1024);
        for (int i = 0; i < 1024; ++i) ASSERT_FLOAT_EQ(out[2 * i], out[2 * i + 1]) << block << " " << i;
    }
    EventLoop::runPumps();
    EXPECT_EQ(aDone.count, 1);
    EXPECT_EQ(bDone.count, 1);
    EXPECT_DOUBLE_EQ(b->get_position(), 3000.0);
}

TEST_F(SoundTest, LongMusicStreamsItsFirstSamplesAndLoopPoint) {
    // Twelve seconds of music, played from its encoded bytes.
    constexpr int FRAMES = 12 * 44100, PERIOD = 1000, START = 11 * 44100;
    auto ramp = fixtures::ramp(FRAMES, PERIOD);
    const auto bytes = fixtures::wav(ramp, -32);
    {
        const bool music = true;
        auto sound = load(bytes, music);
        EXPECT_DOUBLE_EQ(sound->get_length(), 12000.0);
        auto channel = sound->play(11000, 1);
        ASSERT_TRUE(channel);
        Counter done;
        done.listen(*channel, Event::SOUND_COMPLETE);
        // One loop gives two passes of 44100 frames each, plus ten frames after them.
        auto out = pull(2 * (FRAMES - START) + 10);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < FRAMES - START; i += 97) {
                const int at = pass * (FRAMES - START) + i;
                ASSERT_FLOAT_EQ(out[2 * at], ramp.samples[2 * (START + i)]) << music << " " << at;
                ASSERT_FLOAT_EQ(out[2 * at + 1], ramp.samples[2 * (START + i) + 1]) << music << " " << at;
            }
        // The first samples, and the last of the first pass then the loop point, exactly.
        for (int at : {0, 1, 2, FRAMES - START - 1, FRAMES - START, FRAMES - START + 1}) {
            // The offset into a pass plus START gives the source frame: at 44099 it reads frame
            // 529199, the last one, and at 44100 it reads START again.
            const int from = START + at % (FRAMES - START);
            EXPECT_FLOAT_EQ(out[2 * at], ramp.samples[2 * from]) << music << " " << at;
        }
        EXPECT_FLOAT_EQ(out[2 * (2 * (FRAMES - START) + 5)], 0.0f);  // then silence
        EventLoop::runPumps();
        EventLoop::runPumps();
        EXPECT_EQ(done.count, 1);
    }
}

TEST_F(SoundTest, TagsAreAnnouncedAtThePump) {
    Counter tagged, untagged;
    // The wav tag entries named INAM and IART come back as songName and artist.
    auto withTags = load(fixtures::wav(fixtures::tone(10, 441, 0.5), 16, {{"INAM", "Song"}, {"IART", "Artist"}}));
    auto withoutTags = load(fixtures::wav(fixtures::tone(10, 441, 0.5), 16));
    tagged.listen(*withTags, Event::ID3);
    untagged.listen(*withoutTags, Event::ID3);
    EventLoop::runPumps();
    // The tag event is queued at load and heard only at the pump, and only a sound that has tags
    // sends one.
    EXPECT_EQ(tagged.count, 1);
    EXPECT_EQ(untagged.count, 0);
    EXPECT_EQ(withTags->get_id3()->songName, "Song");
    EXPECT_EQ(withTags->get_id3()->artist, "Artist");
    EXPECT_EQ(withoutTags->get_id3()->songName, "");
}

TEST_F(SoundTest, BadDataGivesAnIOErrorAndNoSound) {
    const auto good = fixtures::ogg(fixtures::tone(44100, 440, 0.5));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 100);
    std::vector<uint8_t> corrupt = good;
    // The first 30 bytes are kept, and from there every seventh byte is XORed with a fixed mask.
    for (size_t i = 30; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5A;
    // The cases are empty bytes, the first 100 bytes of a good file, the corrupted copy, and a
    // bare RIFF/WAVE header with a zero size.
    const std::vector<uint8_t> cases[] = {{}, truncated, corrupt, {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}};
    for (bool music : {false, true}) {
        for (const auto& bytes : cases) {
            Counter errors;
            auto sound = load(bytes, music);
            errors.listen(*sound, IOErrorEvent::IO_ERROR);
            // The failure is known right after the load, but its event waits for the pump.
            EXPECT_EQ(sound->play(), nullptr);
            EXPECT_EQ(sound->get_length(), 0.0);
            EventLoop::runPumps();
            EXPECT_EQ(errors.count, 1) << bytes.size() << " " << music;
            EXPECT_FALSE(errors.text.empty());
        }
    }
    Counter errors;
    auto sound = make<Sound>();
    errors.listen(*sound, IOErrorEvent::IO_ERROR);
    // A null byte array fails even though a length of 10 is passed.
    sound->loadCompressedDataFromByteArray(nullptr, 10);
    EventLoop::runPumps();
    EXPECT_EQ(errors.count, 1);
}

TEST_F(SoundTest, ReloadingReplacesTheSoundButNotItsPlayingChannels) {
    auto sound = load(fixtures::wav({std::vector<float>(2000, 0.25f), 2, 44100}, -32));
    auto channel = sound->play();
    auto quiet = bytesOf(fixtures::wav({std::vector<float>(20, 0.5f), 2, 44100}, -32));
    sound->loadCompressedDataFromByteArray(quiet, quiet->get_length());
    // The new data is 20 floats, or 10 frames, so the length becomes 10 / 44.1 ms.
    EXPECT_NEAR(sound->get_length(), 10 / 44.1, 1e-9);
    auto out = pull(100);
    // The old data was 1000 frames, so frame 99 still plays the old level of 0.25.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);  // the old channel plays its own data to the end
}

TEST_F(SoundTest, ClassesAreKnownByName) {
    auto info = runtime::ClassInfo::find("platform.media.SoundTransform");
    ASSERT_TRUE(info);
    // The single argument sets volume; pan keeps its default of 0.
    auto transform = info->create({0.5});
    EXPECT_EQ(runtime::getFieldByName(transform.get(), "volume").toFloat(), 0.5);
    EXPECT_EQ(runtime::getFieldByName(transform.get(), "pan").toFloat(), 0.0);
    for (const char* name : {"platform.media.Sound", "platform.media.SoundLoaderContext", "platform.media.ID3Info"}) {
        auto cls = runtime::ClassInfo::find(name);
        ASSERT_TRUE(cls) << name;
        EXPECT_TRUE(cls->create({})) << name;
    }
    auto sound = load(fixtures::wav(fixtures::tone(441, 441, 0.5), -32));
    // The sound is 441 frames, so its length property reads 10 ms.
    EXPECT_DOUBLE_EQ(runtime::getPropertyByName(sound.get(), "length").toFloat(), 10.0);
}

TEST_F(SoundTest, EmbeddedSoundsAndMusicPlay) {
    struct Case {
        const char* name;
        bool music;
        double minLength, maxLength;
    };
    const Case cases[] = {
        {"velder/sounds/beep.ogg", false, 50, 150},
        {"velder/sounds/velder.ogg", false, 2000, 3000},
        {"velder/sounds/velder.ogg", true, 2000, 3000},
    };
    for (const auto& c : cases) {
        const Resource* resource = findResource(c.name);
        ASSERT_TRUE(resource) << c.name;
        auto sound = load({resource->bytes.begin(), resource->bytes.end()}, c.music);
        EXPECT_GE(sound->get_length(), c.minLength) << c.name;
        EXPECT_LE(sound->get_length(), c.maxLength) << c.name;
        auto channel = sound->play();
        ASSERT_TRUE(channel) << c.name;
        float peak = 0;
        for (int block = 0; block < 10; ++block)
            for (float v : pull(441)) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.01f) << c.name;
        channel->stop();
    }
}

TEST_F(SoundTest, EmbeddedMusicPlaysFromTheProgramsOwnBytes) {
    const char* const name = "__ASSET__:sound___ASSET__velder_sounds_velder_ogg";
    const Resource* resource = findResource(name);
    ASSERT_TRUE(resource);
    // A decoder opened directly on the resource's bytes gives the samples the sound should play.
    auto reference = AudioDecoder::open(std::make_unique<MemoryByteReader>(resource->bytes, nullptr));
    ASSERT_TRUE(reference);
    auto sound = make<Sound>();
    ASSERT_TRUE(loadEmbeddedSound(*sound, name, true));
    const double rate = reference->sampleRate(), length = static_cast<double>(reference->frames()) / rate * 1000;
    EXPECT_DOUBLE_EQ(sound->get_length(), length);
    // The first playback, on the decoder that loading opened; a later one from a later point,
    // on one of its own.
    for (int64_t startFrame : {0, 44100}) {
        ASSERT_TRUE(reference->seek(startFrame));
        std::vector<float> expected(2 * 2048);
        ASSERT_EQ(reference->read(expected.data(), 2048), 2048u);
        // Dividing the start frame by the decoder's own rate and multiplying by 1000 gives the ms
        // offset, so the start matches the reference's seek at any sample rate.
        auto channel = sound->play(static_cast<double>(startFrame) / rate * 1000);
        ASSERT_TRUE(channel);
        auto out = pull(2048);
        // Every seventh float is compared, which covers both sides because 7 is odd.
        for (size_t i = 0; i < expected.size(); i += 7) ASSERT_FLOAT_EQ(out[i], expected[i]) << startFrame << " " << i;
        channel->stop();
    }
    // No resource of the name: the sound is left as it was.
    EXPECT_FALSE(loadEmbeddedSound(*sound, "__ASSET__:sound_nothing", true));
    EXPECT_DOUBLE_EQ(sound->get_length(), length);
}
