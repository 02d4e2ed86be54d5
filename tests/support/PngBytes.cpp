#include "support/PngBytes.h"

#include <zlib.h>

namespace testsupport {

namespace {

void appendBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

}  // namespace

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    appendBigEndian(png, uint32_t(data.size()));
    const size_t from = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, uint32_t(crc32(0, png.data() + from, uInt(png.size() - from))));
}

std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    return png;
}

std::vector<uint8_t> blankPng(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType) {
    static constexpr int CHANNELS[] = {1, 0, 3, 1, 2, 0, 4};
    const size_t rowBytes = 1 + (size_t(width) * CHANNELS[colourType] * bitDepth + 7) / 8;  // filter byte first
    const std::vector<uint8_t> rows(rowBytes * height, 0);
    std::vector<uint8_t> compressed(compressBound(uLong(rows.size())));
    uLongf size = uLongf(compressed.size());
    compress2(compressed.data(), &size, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION);
    compressed.resize(size);
    std::vector<uint8_t> png = pngHeader(width, height, bitDepth, colourType);
    if (colourType == 3) appendChunk(png, "PLTE", {0, 0, 0});
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace testsupport
