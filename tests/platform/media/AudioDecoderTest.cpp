/*
 * Decodes WAV and Ogg bytes built by the fixtures helpers through AudioDecoder and checks formats,
 * tags, seeking, damaged input, buffer sizing and reading from a file. Bytes reach the decoder
 * through a ByteReader: memory wraps a vector in a MemoryByteReader, and FileByteReader reads the
 * same data from disk. decodeAll returns the whole sound as interleaved two-channel PcmData, or
 * null when the input is refused. open gives a decoder that reports tags and frame count, seeks
 * and reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AudioFixtures.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/FileByteReader.h"
#include "platform/media/MemoryByteReader.h"

using namespace platform;

namespace {

// The vector moves into a shared const buffer, so the reader holds the bytes for its own lifetime.
std::unique_ptr<ByteReader> memory(std::vector<uint8_t> bytes) {
    return std::make_unique<MemoryByteReader>(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
}

// Largest absolute sample over both channels, or 0 for an empty sound.
float peak(const PcmData& pcm) {
    float p = 0;
    for (float v : pcm.samples) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace

TEST(AudioDecoder, WavFormatsDecodeToStereoFloat) {
    struct Case {
        int bits;
        int channels;
        float tolerance;
    };
    // Each case pairs a bit depth with a channel count and the tolerance its quantisation allows;
    // the 8-bit case allows 1/64, and the -32 case must match the source exactly.
    const Case cases[] = {{8, 1, 1.0f / 64}, {16, 2, 1e-4f}, {24, 1, 1e-6f}, {32, 2, 1e-6f}, {-32, 2, 0}};
    for (const auto& c : cases) {
        auto source = fixtures::tone(500, 441, 0.5, c.channels, 22050);
        auto pcm = AudioDecoder::decodeAll(memory(fixtures::wav(source, c.bits)));
        ASSERT_TRUE(pcm) << c.bits;
        EXPECT_EQ(pcm->sampleRate, 22050);
        ASSERT_EQ(pcm->frames(), 500) << c.bits;
        for (int i = 0; i < 500; ++i) {
            // The output is interleaved stereo, so frame i sits at 2i and 2i+1; the expected value
            // is the first channel of the source frame.
            const float expected = source.samples[i * c.channels];
            // Mono plays on both sides.
            EXPECT_NEAR(pcm->samples[2 * i], expected, c.tolerance) << c.bits << " frame " << i;
            EXPECT_NEAR(pcm->samples[2 * i + 1], expected, c.tolerance) << c.bits << " frame " << i;
        }
    }
}

TEST(AudioDecoder, WavInfoChunkGivesTags) {
    auto bytes = fixtures::wav(fixtures::tone(10, 441, 0.5), 16, {{"INAM", "Night Run"}, {"IART", "The Band"}});
    auto decoder = AudioDecoder::open(memory(bytes));
    ASSERT_TRUE(decoder);
    // Tags come from the INFO entries: INAM fills songName and IART fills artist.
    EXPECT_EQ(decoder->tags().songName, "Night Run");
    EXPECT_EQ(decoder->tags().artist, "The Band");
    EXPECT_EQ(decoder->frames(), 10);
}

TEST(AudioDecoder, OggDecodesLengthRateLevelAndComments) {
    auto source = fixtures::tone(22050, 440, 0.5, 2, 22050);
    auto bytes = fixtures::ogg(source, {{"TITLE", "Theme"}, {"ARTIST", "Someone"}});
    AudioTags tags;
    auto pcm = AudioDecoder::decodeAll(memory(bytes), &tags);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_EQ(pcm->frames(), 22050);
    // Only the level is checked here: the peak has to come within 0.05 of the 0.5 the tone was
    // made with.
    EXPECT_NEAR(peak(*pcm), 0.5f, 0.05f);
    EXPECT_EQ(tags.songName, "Theme");
    EXPECT_EQ(tags.artist, "Someone");
}

TEST(AudioDecoder, SeekLandsOnTheFrame) {
    auto source = fixtures::ramp(4000, 4000);
    auto decoder = AudioDecoder::open(memory(fixtures::wav(source, -32)));
    ASSERT_TRUE(decoder);
    // Frame n of this ramp holds n/4000, so after seeking to 1234 the next frame read is
    // 1234/4000.
    ASSERT_TRUE(decoder->seek(1234));
    float frame[2];
    ASSERT_EQ(decoder->read(frame, 1), 1u);
    EXPECT_FLOAT_EQ(frame[0], 1234.0f / 4000);
    // Seeking past the 4000 frames or before 0 is refused.
    EXPECT_FALSE(decoder->seek(4001));
    EXPECT_FALSE(decoder->seek(-1));
}

// Ogg seeks decode from the first page up to the frame, forwards and backwards alike.
TEST(AudioDecoder, OggSeekLandsOnTheFrameEitherWay) {
    const auto bytes = fixtures::ogg(fixtures::ramp(20000, 997));
    auto whole = AudioDecoder::decodeAll(memory(bytes));
    ASSERT_TRUE(whole);
    auto decoder = AudioDecoder::open(memory(bytes));
    ASSERT_TRUE(decoder);
    // Frames are visited out of order so seeks go both forwards and backwards; each must give
    // exactly the samples a full decode has at that frame.
    for (int64_t frame : {12345, 10, 0, 19999, 4096}) {
        ASSERT_TRUE(decoder->seek(frame)) << frame;
        float got[2];
        ASSERT_EQ(decoder->read(got, 1), 1u) << frame;
        EXPECT_EQ(got[0], whole->samples[2 * frame]) << frame;
        EXPECT_EQ(got[1], whole->samples[2 * frame + 1]) << frame;
    }
    // Seeking to the frame count itself, the end, is allowed; one past it is not.
    EXPECT_TRUE(decoder->seek(20000));
    EXPECT_FALSE(decoder->seek(20001));
}

TEST(AudioDecoder, DamagedInputIsRefusedOrCutShort) {
    const auto goodWav = fixtures::wav(fixtures::tone(1000, 441, 0.5), 16);
    // Four seconds, so that the audio pages outweigh the headers by far.
    const auto goodOgg = fixtures::ogg(fixtures::tone(4 * 44100, 440, 0.5));
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    // Overwrites every byte from the given offset on with a fixed pseudo-random sequence, so each
    // run garbles the same way.
    auto garble = [](std::vector<uint8_t> b, size_t from) {
        uint32_t x = 12345;
        for (size_t i = from; i < b.size(); ++i) b[i] = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
        return b;
    };
    // Writes a 16-bit little-endian value into bytes 20–21 of the WAV header, the format field;
    // withChannels does the same at 22–23.
    auto withFormat = [&](uint16_t format) {
        auto b = goodWav;
        b[20] = static_cast<uint8_t>(format);
        b[21] = static_cast<uint8_t>(format >> 8);
        return b;
    };
    auto withChannels = [&](uint16_t channels) {
        auto b = goodWav;
        b[22] = static_cast<uint8_t>(channels);
        b[23] = static_cast<uint8_t>(channels >> 8);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool opens;
        int64_t maxFrames;  // frames decoded at most when it opens
    };
    // Inputs that can't be parsed must give null; inputs cut or garbled after the headers must
    // still open, with no more frames than the row's maxFrames.
    const Case cases[] = {
        {"empty", {}, false, 0},
        {"not audio", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false, 0},
        {"riff only", cut(goodWav, 4), false, 0},
        {"wav header cut", cut(goodWav, 30), false, 0},
        {"wav compressed format", withFormat(2), false, 0},
        {"wav no channels", withChannels(0), false, 0},
        {"wav data cut", cut(goodWav, 44 + 400), true, 100},
        {"ogg header cut", cut(goodOgg, 60), false, 0},
        {"ogg headers garbled", garble(goodOgg, 40), false, 0},
        {"ogg audio cut", cut(goodOgg, goodOgg.size() * 3 / 4), true, 4 * 44100 - 1},
        {"ogg audio garbled", garble(goodOgg, goodOgg.size() * 3 / 4), true, 4 * 44100},
    };
    for (const auto& c : cases) {
        auto pcm = AudioDecoder::decodeAll(memory(c.bytes));
        EXPECT_EQ(pcm != nullptr, c.opens) << c.name;
        if (pcm) {
            EXPECT_LE(pcm->frames(), c.maxFrames) << c.name;
        }
    }
}

TEST(AudioDecoder, WavDataSizeBeyondTheFileIsCut) {
    auto bytes = fixtures::wav(fixtures::tone(100, 441, 0.5), 16);
    // The claimed size is 0xFFFFFFFF bytes, so decoding must stop at the 100 frames the file
    // really holds.
    bytes[40] = bytes[41] = bytes[42] = bytes[43] = 0xFF;  // data chunk claims 4 GB
    auto pcm = AudioDecoder::decodeAll(memory(bytes));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), 100);
}

TEST(AudioDecoder, DecodedSoundsHoldOnlyTheirSamples) {
    // Lengths on and off the reading chunk, from headers that know them; a length claimed too
    // long; and no samples at all, which keeps no buffer.
    auto claimsTooMuch = fixtures::wav(fixtures::tone(5000, 441, 0.5), 16);
    // Only three of the four size bytes are set, which still claims far more than the 5000 frames
    // written.
    claimsTooMuch[40] = claimsTooMuch[41] = claimsTooMuch[42] = 0xFF;
    const struct {
        std::vector<uint8_t> bytes;
        int64_t frames;
    } cases[] = {{fixtures::wav(fixtures::tone(4096 * 3, 441, 0.5), 16), 4096 * 3},
                 {fixtures::wav(fixtures::tone(44100, 441, 0.5), 16), 44100},
                 {fixtures::ogg(fixtures::tone(44100, 441, 0.5)), 44100},
                 {claimsTooMuch, 5000},
                 {fixtures::wav({{}, 2, 44100}, 16), 0}};
    for (const auto& c : cases) {
        auto pcm = AudioDecoder::decodeAll(memory(c.bytes));
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->frames(), c.frames);
        // Capacity equal to size shows the decoder neither reserved for a claimed length nor
        // overshot while growing the buffer.
        EXPECT_EQ(pcm->samples.capacity(), pcm->samples.size()) << c.frames;
    }
}

TEST(AudioDecoder, StreamsFromAFile) {
    const auto bytes = fixtures::ogg(fixtures::tone(30000, 300, 0.4));
    const auto path =
        std::filesystem::temp_directory_path() / ("velder-decoder-" + std::to_string(::getpid()) + ".ogg");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto fromFile = AudioDecoder::decodeAll(FileByteReader::open(path.string()));
    auto fromMemory = AudioDecoder::decodeAll(memory(bytes));
    // The file is removed before the checks so a failing ASSERT doesn't leave it behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(fromFile);
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromFile->samples, fromMemory->samples);
    // Once the file is removed its path can't be opened, and a directory is refused too, both
    // giving nullptr.
    EXPECT_EQ(FileByteReader::open(path.string()), nullptr);
    EXPECT_EQ(FileByteReader::open(std::filesystem::temp_directory_path().string()), nullptr);
}
