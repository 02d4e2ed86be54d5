#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/media/Sound.h"

// Sounds made in code, and an asset library that serves the engine's embedded sounds.
namespace soundfixtures {

// A stereo 44.1 kHz 16-bit WAV holding a constant `level` for `ms` milliseconds.
std::vector<uint8_t> constantWav(int ms, double level);
runtime::Ref<platform::Sound> constantSound(int ms, double level = 0.5);

// Pulls `ms` milliseconds of output from the shared mixer, then runs the event pumps
// (completions arrive there); returns the left-hand samples.
std::vector<float> pullMs(int ms);

// Serves "velder/sounds/*.ogg" from the embedded resources as sounds, and one
// test sound "test/tone.wav" (200 ms at 0.5).
class EmbeddedSounds : public platform::AssetLibrary {
public:
    RUNTIME_CLASS(EmbeddedSounds)
    bool exists(const std::string& id, std::optional<platform::AssetType> type) override;
    runtime::Ref<platform::Sound> getSound(const std::string& id) override;
    runtime::Ref<platform::Sound> getMusic(const std::string& id) override { return getSound(id); }
    std::vector<std::string> list(std::optional<platform::AssetType> type) override;
};

// Registers EmbeddedSounds as the default library for the life of the object.
struct SoundAssets {
    SoundAssets();
    ~SoundAssets();
};

}  // namespace soundfixtures
