/*
 * Reads an XWD screen dump into an opaque bitmap. It gives null when the file is too short, is not
 * 32 bits per pixel in format 2, or lacks pixel rows.
 */
#include "support/Xwd.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

runtime::Ref<platform::BitmapData> readXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto field = [&](size_t i) -> uint32_t {  // header words are big-endian
        const uint8_t* p = bytes.data() + 4 * i;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    // The highest field read, 19, ends at byte 80.
    if (bytes.size() < 100) return nullptr;
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5), byteOrder = field(7),
                   bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    // Pixels follow the header and its colour entries of 12 bytes each: a 100-byte header with no
    // colours puts them at byte 100.
    const size_t start = headerSize + size_t(colours) * 12;
    if (format != 2 || bitsPerPixel != 32 || bytes.size() < start + size_t(bytesPerLine) * height) return nullptr;
    auto image = runtime::make<platform::BitmapData>(int32_t(width), int32_t(height), false, 0xFF000000);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = bytes.data() + start + size_t(y) * bytesPerLine + 4 * x;
            // With byte order 0, blue, green and red are the first three bytes; otherwise they are
            // the last three, reversed. The alpha is then forced to opaque.
            const uint32_t v = byteOrder == 0 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16
                                              : uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16;
            image->setPixel32(int32_t(x), int32_t(y), 0xFF000000 | v);
        }
    return image;
}

}  // namespace testsupport
