#include "platform/media/AudioDecoder.h"

#include <algorithm>
#include <cstring>

#include "platform/media/VorbisDecoder.h"
#include "platform/media/WavDecoder.h"

namespace platform {

std::unique_ptr<AudioDecoder> AudioDecoder::open(std::unique_ptr<ByteReader> reader) {
    if (!reader) return nullptr;
    char magic[4] = {};
    if (!reader->seek(0) || reader->read(magic, 4) != 4 || !reader->seek(0)) return nullptr;
    if (std::memcmp(magic, "OggS", 4) == 0) return VorbisDecoder::open(std::move(reader));
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavDecoder::open(std::move(reader));
    return nullptr;
}

std::unique_ptr<PcmData> AudioDecoder::decodeAll(std::unique_ptr<ByteReader> reader, AudioTags* tags) {
    std::unique_ptr<AudioDecoder> decoder = open(std::move(reader));
    if (!decoder) return nullptr;
    auto pcm = std::make_unique<PcmData>();
    pcm->sampleRate = decoder->sampleRate();
    // The header's length is only a hint: damaged data may claim far more than it holds.
    constexpr int64_t MAX_RESERVE = int64_t{1} << 24;
    if (decoder->frames() > 0) pcm->samples.reserve(static_cast<size_t>(std::min(decoder->frames(), MAX_RESERVE)) * 2);
    // Each chunk is appended as read, so a sound whose length was known never outgrows its reserve.
    constexpr size_t CHUNK = 4096;
    std::vector<float> chunk(CHUNK * 2);
    while (const size_t got = decoder->read(chunk.data(), CHUNK))
        pcm->samples.insert(pcm->samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * 2));
    // A length claimed too long gives back what it reserved; a sound with no samples keeps no buffer.
    if (pcm->samples.capacity() > pcm->samples.size()) pcm->samples.shrink_to_fit();
    if (tags) *tags = decoder->tags();
    return pcm;
}

}  // namespace platform
