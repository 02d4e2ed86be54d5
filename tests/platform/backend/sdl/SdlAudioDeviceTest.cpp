/*
 * Runs the SDL audio device with drivers chosen through environment variables. With SDL's disk
 * driver, the mixed output is read back from the file and compared sample by sample with the sound
 * that was played. With a driver that does not exist, open fails, yet a sound still ends after its
 * real length. In both cases SOUND_COMPLETE reaches the test only through EventLoop::runPumps, on
 * the calling thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../media/AudioFixtures.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/events/EventLoop.h"
#include "platform/media/Sound.h"

using namespace platform;

TEST(SdlAudioDevice, PlaysTheMixIntoTheDeviceAndCompletesOnTheMainThread) {
    // SDL's disk driver writes what the device would play into a file.
    const auto path = std::filesystem::temp_directory_path() / ("velder-audio-" + std::to_string(::getpid()) + ".raw");
    // These variables must be set before device.open, which is when SDL chooses and opens the
    // driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(Mixer::instance().outputRate(), 44100);

    auto tone = fixtures::tone(4410, 441, 0.5);
    auto sound = runtime::make<Sound>();
    auto bytes = fixtures::wav(tone, -32);
    sound->loadCompressedDataFromByteArray(ByteArray::fromBytes(bytes.data(), bytes.size()), bytes.size());
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    int completions = 0;
    std::thread::id heardOn;
    channel->addEventListener(Event::SOUND_COMPLETE, EventListener([&](Event&) {
                                  ++completions;
                                  heardOn = std::this_thread::get_id();
                              }));
    // The completion event is dispatched only from runPumps, so the test keeps pumping until the
    // event is heard or 20 seconds pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (completions == 0 && std::chrono::steady_clock::now() < deadline) {
        EventLoop::runPumps();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    device.close();
    EXPECT_FALSE(device.isOpen());
    // One more pump after closing shows that no second completion was queued.
    EventLoop::runPumps();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(heardOn, std::this_thread::get_id());

    // The file holds the tone, sample for sample, somewhere after the device started.
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(file)), {});
    std::filesystem::remove(path);
    // The file is read as interleaved float samples, two per frame, so the loop skips leading
    // silence a whole frame at a time.
    std::vector<float> written(raw.size() / sizeof(float));
    std::memcpy(written.data(), raw.data(), written.size() * sizeof(float));
    size_t first = 0;
    while (first + 1 < written.size() && written[first] == 0.0f && written[first + 1] == 0.0f) first += 2;
    // The tone starts at zero: its first sounding frame is frame 1.
    ASSERT_GE(written.size(), first + tone.samples.size());
    // The skip also ate the tone's own silent first frame, so written[first] is tone sample 2, and
    // the tone's last two samples are not compared.
    for (size_t i = 0; i + 2 < tone.samples.size(); ++i) ASSERT_FLOAT_EQ(written[first + i], tone.samples[i + 2]) << i;
}

TEST(SdlAudioDevice, WithoutADeviceSoundsStillEndInTheirOwnTime) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.isOpen());
    // 2 × 4410 samples in two channels at 44100 Hz make 4410 frames, which is 100 ms.
    auto bytes = fixtures::wav({std::vector<float>(2 * 4410, 0.25f), 2, 44100}, -32);  // 100 ms
    auto sound = runtime::make<Sound>();
    sound->loadCompressedDataFromByteArray(ByteArray::fromBytes(bytes.data(), bytes.size()), bytes.size());
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    int completions = 0;
    channel->addEventListener(Event::SOUND_COMPLETE, EventListener([&](Event&) { ++completions; }));
    const auto started = std::chrono::steady_clock::now();
    while (completions == 0 && std::chrono::steady_clock::now() < started + std::chrono::seconds(20)) {
        EventLoop::runPumps();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(completions, 1);
    // The silent clock keeps real time: the sound cannot have ended sooner than it lasts.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(90));
    // The position is reported in milliseconds and stops at the sound's full length.
    EXPECT_DOUBLE_EQ(channel->get_position(), 100.0);
    device.close();
}
