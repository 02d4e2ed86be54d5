#pragma once
#include <cstdint>
#include <memory>

#include "platform/media/AudioTags.h"
#include "platform/media/ByteReader.h"
#include "platform/media/PcmData.h"

namespace platform {

// Turns encoded audio into stereo float frames: mono is doubled, channels past two are dropped.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    // Picks the decoder by the data's signature (Ogg or RIFF/WAVE); null when the data is not
    // audio we can read or its headers are damaged.
    static std::unique_ptr<AudioDecoder> open(std::unique_ptr<ByteReader> reader);
    // Decodes everything that can be decoded; null when the data cannot be opened.
    static std::unique_ptr<PcmData> decodeAll(std::unique_ptr<ByteReader> reader, AudioTags* tags = nullptr);

    virtual double sampleRate() const = 0;
    // Total frames, or -1 when the stream cannot tell.
    virtual int64_t frames() const = 0;
    virtual const AudioTags& tags() const = 0;
    // Writes up to `count` frames (2 floats each); 0 at the end or on damaged data.
    virtual size_t read(float* target, size_t count) = 0;
    // Moves to a frame; false when the stream cannot seek there.
    virtual bool seek(int64_t frame) = 0;
};

}  // namespace platform
