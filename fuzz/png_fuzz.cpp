// PNG decoding as BitmapData reads images and embedded assets.
#include <zlib.h>

#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Mutations rarely keep chunk checksums right; libpng then stops at the first chunk. Mending
// them lets the fuzzer reach the decoder behind.
void mendChecksums(uint8_t* data, size_t size) {
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = be32(data + at);
        if (length > size - at - 12) return;
        const uint32_t crc = uint32_t(crc32(0, data + at + 4, uInt(length + 4)));
        uint8_t* out = data + at + 8 + length;
        for (int i = 0; i < 4; ++i) out[i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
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
    try {
        auto bitmap = platform::BitmapData::fromBytes(*platform::ByteArray::fromBytes(data, size));
        // A decoded image encodes again.
        if (bitmap->get_width() > 0) bitmap->encode(bitmap->get_rect());
    } catch (const runtime::Error&) {
    }
    return 0;
}
