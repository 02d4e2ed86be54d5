/*
 * Builds test sounds in code and serves them through an asset library. constantWav writes a RIFF
 * header for stereo 16-bit PCM at 44.1 kHz followed by identical samples, and fromBytes loads such
 * bytes into a Sound. pullMs drives the shared mixer directly, then runs the event pumps so that
 * completions are delivered. SoundAssets registers EmbeddedSounds as the default library and
 * clears the asset cache at both ends of its life.
 */
#include "SoundFixtures.h"

#include <cstring>

#include "platform/assets/Assets.h"
#include "platform/assets/Resources.h"
#include "platform/events/EventLoop.h"
#include "platform/media/Mixer.h"
#include "platform/utils/ByteArray.h"

namespace soundfixtures {

namespace {
// Appends the low 16 bits in little-endian order, as WAV fields are stored.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// Appends exactly the first four characters of t, the size of a RIFF chunk tag.
void tag(std::vector<uint8_t>& out, const char* t) { out.insert(out.end(), t, t + 4); }

const char* const TONE_ID = "test/tone.wav";

runtime::Ref<platform::Sound> fromBytes(const std::vector<uint8_t>& bytes) {
    auto sound = runtime::make<platform::Sound>();
    auto array = platform::ByteArray::fromBytes(bytes.data(), bytes.size());
    sound->loadCompressedDataFromByteArray(array, array->get_length());
    return sound;
}
}  // namespace

std::vector<uint8_t> constantWav(int ms, double level) {
    // At 44100 frames per second, 200 ms gives 8820 frames; each stereo frame is two 16-bit
    // samples, 4 bytes.
    const uint32_t frames = 44100u * ms / 1000;
    const uint32_t dataBytes = frames * 4;
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    // The RIFF size counts everything after this field: the 4-byte WAVE tag, the 24-byte fmt chunk
    // and the 8-byte data header make 36, plus the sample bytes.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    // Two channels at 44100 Hz, a byte rate of 44100 × 4, a block align of 4 bytes and 16 bits per
    // sample.
    put16(out, 2);
    put32(out, 44100);
    put32(out, 44100 * 4);
    put16(out, 4);
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    // A level of 0.5 gives the sample 16383, and both channels of every frame get that same value.
    const auto sample = static_cast<int16_t>(level * 32767);
    for (uint32_t i = 0; i < frames * 2; ++i) put16(out, static_cast<uint16_t>(sample));
    return out;
}

runtime::Ref<platform::Sound> constantSound(int ms, double level) { return fromBytes(constantWav(ms, level)); }

std::vector<float> pullMs(int ms) {
    const size_t frames = 44100u * ms / 1000;
    // The mixer writes interleaved left and right floats, so the buffer holds two per frame and
    // only the even indices are kept.
    std::vector<float> out(frames * 2);
    platform::Mixer::instance().render(out.data(), frames);
    platform::EventLoop::runPumps();
    std::vector<float> left(frames);
    for (size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
    return left;
}

bool EmbeddedSounds::exists(const std::string& id, std::optional<platform::AssetType> type) {
    // No type, or a sound or music type, qualifies. Under those types the tone is always offered,
    // and other ids only under velder/sounds/ when a matching resource exists.
    const bool soundType = !type || *type == platform::AssetType::SOUND || *type == platform::AssetType::MUSIC;
    return soundType && (id == TONE_ID || (id.rfind("velder/sounds/", 0) == 0 && platform::findResource(id)));
}

runtime::Ref<platform::Sound> EmbeddedSounds::getSound(const std::string& id) {
    if (id == TONE_ID) return constantSound(200);
    const platform::Resource* resource = platform::findResource(id);
    return resource ? fromBytes({resource->bytes.begin(), resource->bytes.end()}) : nullptr;
}

std::vector<std::string> EmbeddedSounds::list(std::optional<platform::AssetType> type) {
    // Only an untyped or sound listing returns names; music and every other type get an empty
    // list.
    if (type && *type != platform::AssetType::SOUND) return {};
    return {"velder/sounds/beep.ogg", TONE_ID};
}

RUNTIME_DEFINE_CLASS(EmbeddedSounds) {
    return runtime::ClassBuilder<Self>("test.EmbeddedSounds", &platform::AssetLibrary::staticClass()).constructor<>();
}

SoundAssets::SoundAssets() {
    platform::Assets::registerLibrary("default", runtime::make<EmbeddedSounds>());
    // Clearing the cache makes sounds already loaded from an earlier library be fetched again from
    // this one.
    platform::Assets::cache().clear();
}

SoundAssets::~SoundAssets() {
    platform::Assets::registerLibrary("default", nullptr);
    platform::Assets::cache().clear();
    pullMs(6000);  // leave the shared mixer empty
}

}  // namespace soundfixtures
