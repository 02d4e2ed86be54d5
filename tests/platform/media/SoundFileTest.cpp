/*
 * Loads sounds from files named by URL and checks what each load reports and plays. A good file
 * gives its length and tags as soon as the Sound is built, then ID3 and COMPLETE once the pump
 * runs. Every bad address gives a lone IO_ERROR, a zero length and no playback. A playback already
 * running keeps playing after its file is deleted. Fixtures go in a per-process temporary folder;
 * TearDown drains the shared Mixer and pumps queued events before deleting that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioFixtures.h"
#include "platform/events/EventLoop.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("velder-sound-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // 1 << 19 floats is 262144 interleaved stereo frames, about 5.9 s at 44100 Hz, which runs
        // any leftover playback to its end.
        std::vector<float> out(1 << 19);
        Mixer::instance().render(out.data(), out.size() / 2);
        // Pumping after the render delivers the completions it queued, so no event from this test
        // reaches the next one.
        EventLoop::runPumps();
        std::filesystem::remove_all(folder_);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path.string();
    }
    // Listens for the events a load may send, in the order they arrive.
    std::vector<std::string> heard(EventDispatcher& sound) {
        std::vector<std::string> types;
        // Events a load queued are delivered only by runPumps below, so listeners attached after
        // the load still hear them, in arrival order.
        for (const auto& type : {Event::ID3, Event::COMPLETE, IOErrorEvent::IO_ERROR})
            sound.addEventListener(type, EventListener([&types](Event& e) { types.push_back(e.type); }));
        EventLoop::runPumps();
        return types;
    }

    std::filesystem::path folder_;
};

}  // namespace

TEST_F(SoundFileTest, StreamsAFileWithItsLengthAndTagsKnownAtOnce) {
    // 44100 frames, which the length check reads as 1000 ms.
    auto tone = fixtures::tone(44100, 500, 0.5);
    const std::string path = write("tune.ogg", fixtures::ogg(tone, {{"TITLE", "Tune"}, {"ARTIST", "Band"}}));
    auto sound = make<Sound>(make<URLRequest>("file://" + path));
    EXPECT_DOUBLE_EQ(sound->get_length(), 1000.0);
    EXPECT_EQ(sound->get_id3()->songName, "Tune");
    EXPECT_EQ(sound->get_url(), "file://" + path);
    EXPECT_EQ(heard(*sound), (std::vector<std::string>{Event::ID3, Event::COMPLETE}));

    // Two playbacks of the same file at once, each with its own decoder: opposite pans must
    // give the same samples on both sides.
    auto left = sound->play(250, 0, make<SoundTransform>(1, -1));
    auto right = sound->play(250, 0, make<SoundTransform>(1, 1));
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    std::vector<float> out(2 * 44100);
    Mixer::instance().render(out.data(), 44100);
    float peak = 0;
    for (int i = 0; i < 44100; ++i) {
        // Pan -1 puts everything on the left and +1 everything on the right, so equal sides mean
        // both decoders produced the same samples.
        ASSERT_FLOAT_EQ(out[2 * i], out[2 * i + 1]) << i;
        peak = std::max(peak, out[2 * i]);
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    // Starting at 250 ms leaves only 750 ms, so a full second of rendering reaches the end and the
    // position stops at the length.
    EXPECT_DOUBLE_EQ(left->get_position(), 1000.0);
}

TEST_F(SoundFileTest, BadAddressesGiveAnIOErrorAndNoSound) {
    const std::string notAudio = write("notes.txt", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    const std::string cut = write("cut.ogg", [] {
        auto b = fixtures::ogg(fixtures::tone(1000, 440, 0.5));
        // 50 bytes keep the start of the encoding but cut off the audio data.
        b.resize(50);
        return b;
    }());
    const std::string cases[] = {
        (folder_ / "missing.ogg").string(), notAudio, cut, folder_.string(), "http://example.invalid/a.ogg", "",
    };
    for (const auto& url : cases) {
        auto sound = make<Sound>();
        sound->load(make<URLRequest>(url));
        EXPECT_EQ(sound->get_length(), 0.0) << url;
        // A failed load leaves nothing to play, so play returns nullptr rather than a channel.
        EXPECT_EQ(sound->play(), nullptr) << url;
        EXPECT_EQ(heard(*sound), std::vector<std::string>{IOErrorEvent::IO_ERROR}) << url;
    }
    auto sound = make<Sound>();
    // A null request takes the same error path as a bad address.
    sound->load(nullptr);
    EXPECT_EQ(heard(*sound), std::vector<std::string>{IOErrorEvent::IO_ERROR});
}

TEST_F(SoundFileTest, AFileThatGoesAwayPlaysNothing) {
    const std::string path = write("gone.wav", fixtures::wav(fixtures::tone(4410, 441, 0.5), 16));
    auto sound = make<Sound>(make<URLRequest>(path));
    EXPECT_DOUBLE_EQ(sound->get_length(), 100.0);
    auto playing = sound->play();
    ASSERT_TRUE(playing);
    std::filesystem::remove(path);
    // Once the file is gone, a new playback cannot start.
    EXPECT_EQ(sound->play(), nullptr);
    // The playback that had the file open plays on to its end.
    int ended = 0;
    playing->addEventListener(Event::SOUND_COMPLETE, EventListener([&](Event&) { ++ended; }));
    std::vector<float> out(2 * 5000);
    // 5000 frames exceed the sound's 4410, so the running playback reaches its end and queues one
    // completion.
    Mixer::instance().render(out.data(), 5000);
    EventLoop::runPumps();
    EXPECT_EQ(ended, 1);
}
