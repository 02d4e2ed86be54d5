// Ogg Vorbis decoding, decoded and streamed, pulled through the mixer.
#include <array>
#include <cstring>

#include "FuzzInput.h"
#include "SoundPlayback.h"

namespace {

uint32_t oggCrc(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Mutations rarely keep page checksums right, and libogg skips such pages: mending them lets
// the fuzzer reach vorbisfile and the Vorbis decoder.
void mendChecksums(uint8_t* data, size_t size) {
    for (size_t at = 0; at + 27 <= size;) {
        if (std::memcmp(data + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = data[at + 26];
        size_t page = 27 + segments;
        if (at + page > size) return;
        for (size_t i = 0; i < segments; ++i) page += data[at + 27 + i];
        if (at + page > size) return;
        std::memset(data + at + 22, 0, 4);
        const uint32_t crc = oggCrc(data + at, page);
        for (int i = 0; i < 4; ++i) data[at + 22 + i] = uint8_t(crc >> (8 * i));
        at += page;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 4 != 0) mendChecksums(data, size);  // now and then leave a damaged checksum
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::playEveryWay(fuzz::bytes(data, size));
    return 0;
}
