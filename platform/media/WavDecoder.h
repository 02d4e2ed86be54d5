#pragma once
#include <vector>

#include "platform/media/AudioDecoder.h"

namespace platform {

// RIFF/WAVE: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits, plain or
// extensible format, with the INFO chunk's tags.
class WavDecoder : public AudioDecoder {
public:
    // Null when the headers are missing or describe nothing playable.
    static std::unique_ptr<WavDecoder> open(std::unique_ptr<ByteReader> reader);

    double sampleRate() const override { return rate_; }
    int64_t frames() const override { return frames_; }
    const AudioTags& tags() const override { return tags_; }
    size_t read(float* target, size_t count) override;
    bool seek(int64_t frame) override;

private:
    enum class Encoding { Int, Float };

    explicit WavDecoder(std::unique_ptr<ByteReader> reader) : reader_(std::move(reader)) {}
    bool parse();
    void readInfo(int64_t end);
    float sample(const uint8_t* p) const;

    std::unique_ptr<ByteReader> reader_;
    AudioTags tags_;
    Encoding encoding_ = Encoding::Int;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    double rate_ = 0;
    int64_t dataStart_ = 0;
    int64_t frames_ = 0;
    int64_t frame_ = 0;
    std::vector<uint8_t> raw_;
};

}  // namespace platform
