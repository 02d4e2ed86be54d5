#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Decoded audio: interleaved stereo float frames at the source's own rate.
struct PcmData {
    std::vector<float> samples;  // left, right, left, right, ...
    double sampleRate = 44100;

    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

}  // namespace platform
