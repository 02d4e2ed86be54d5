#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/events/EventLoop.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/AudioStream.h"
#include "platform/media/FileByteReader.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

// Streams that once broke the libraries: libogg moved a negative number of bytes inside
// vorbisfile's seek; a failed open leaked inside libvorbisfile; libvorbis divided by zero after
// vorbisfile's seek (found by fuzz/ogg_fuzz). None holds audio that decodes before its first
// damage; the last claims a length in its headers all the same.
struct Fixture {
    const char* test;
    const char* name;
    int64_t claimedFrames;
};
const Fixture FIXTURES[] = {{"NegativeMemmove", "ogg-stream-negative-memmove.ogg", 0},
                            {"OpenFailsLeak", "ogg-open-fails-leak.ogg", 0},
                            {"SeekDivideByZero", "ogg-seek-divide-by-zero.ogg", 18304}};

std::string pathOf(const Fixture& fixture) {
    return std::string(VELDER_TESTS_DIR) + "/platform/media/damaged/" + fixture.name;
}

std::vector<uint8_t> bytesOf(const Fixture& fixture) {
    std::ifstream in(pathOf(fixture), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DamagedOggTest : public ::testing::TestWithParam<Fixture> {
protected:
    void TearDown() override {
        pull();
        EventLoop::runPumps();
    }
    // Every sample the mixer gives is a finite number within the clipping range.
    static void pull() {
        std::vector<float> out(2 * 44100);
        Mixer::instance().render(out.data(), 44100);
        for (float v : out) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
    }
    // Plays from the start and from a later point, looping, as music does.
    static void playEveryWay(Sound& sound) {
        for (double start : {0.0, 100.0}) {
            auto channel = sound.play(start, 5);
            pull();
            if (channel) channel->stop();
        }
    }
    static double claimedMs() { return double(GetParam().claimedFrames) / 44100 * 1000; }
    // Names the events a load sent.
    static std::vector<std::string> heard(EventDispatcher& sound) {
        std::vector<std::string> types;
        for (const auto& type : {Event::ID3, Event::COMPLETE, IOErrorEvent::IO_ERROR})
            sound.addEventListener(type, EventListener([&types](Event& e) { types.push_back(e.type); }));
        EventLoop::runPumps();
        return types;
    }
};

}  // namespace

TEST_P(DamagedOggTest, DecodedUpFront) {
    const auto bytes = bytesOf(GetParam());
    ASSERT_FALSE(bytes.empty());
    auto pcm = AudioDecoder::decodeAll(
        std::make_unique<MemoryByteReader>(std::make_shared<const std::vector<uint8_t>>(bytes)));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), 0);
    auto sound = make<Sound>();
    auto array = ByteArray::fromBytes(bytes.data(), bytes.size());
    sound->loadCompressedDataFromByteArray(array, array->get_length());
    EXPECT_TRUE(heard(*sound).empty());
    EXPECT_EQ(sound->get_length(), 0.0);
    playEveryWay(*sound);
}

TEST_P(DamagedOggTest, KeptEncodedAsMusic) {
    const auto bytes = bytesOf(GetParam());
    auto sound = make<Sound>();
    auto array = ByteArray::fromBytes(bytes.data(), bytes.size());
    sound->loadCompressedDataFromByteArray(array, array->get_length(), true);
    EXPECT_TRUE(heard(*sound).empty());
    EXPECT_DOUBLE_EQ(sound->get_length(), claimedMs());
    playEveryWay(*sound);
}

TEST_P(DamagedOggTest, StreamedFromAFile) {
    auto sound = make<Sound>(make<URLRequest>(pathOf(GetParam())));
    EXPECT_EQ(heard(*sound), std::vector<std::string>{Event::COMPLETE});
    EXPECT_DOUBLE_EQ(sound->get_length(), claimedMs());
    playEveryWay(*sound);
}

// Looping seeks back to the start frame, which is where vorbisfile used to break.
TEST_P(DamagedOggTest, StreamedLooping) {
    for (int64_t start : {0, 100}) {
        auto decoder = AudioDecoder::open(FileByteReader::open(pathOf(GetParam())));
        ASSERT_TRUE(decoder);
        AudioStream stream(std::move(decoder), start, 10);
        stream.fill();
        EXPECT_TRUE(stream.ended());
        EXPECT_EQ(stream.ring().readable(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedOggTest, ::testing::ValuesIn(FIXTURES),
                         [](const auto& info) { return std::string(info.param.test); });
