#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small audio files made in code for the sound tests.
namespace fixtures {

// Interleaved samples, `channels` per frame.
struct Audio {
    std::vector<float> samples;
    int channels = 2;
    int rate = 44100;
};

// A sine of `frames` frames at `hz` and amplitude `level` on every channel.
Audio tone(int frames, double hz, double level, int channels = 2, int rate = 44100);
// A ramp: frame i holds (i % period) / period on the left and its negation on the right.
Audio ramp(int frames, int period, int rate = 44100);

// RIFF/WAVE bytes; `bits` 8, 16, 24 or 32 (integer) or -32 (float); optional INFO tags.
std::vector<uint8_t> wav(const Audio& audio, int bits,
                         const std::vector<std::pair<std::string, std::string>>& info = {});
// Ogg Vorbis bytes through libvorbisenc, with Vorbis comments such as {"TITLE", "x"}.
std::vector<uint8_t> ogg(const Audio& audio, const std::vector<std::pair<std::string, std::string>>& comments = {});

}  // namespace fixtures
