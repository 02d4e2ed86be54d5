/*
 * Builds PNG files by hand. pngOf packs raw samples into rows, each led by filter byte 0 and in
 * Adam7 pass order when interlaced. It deflates them with zlib and writes the signature, IHDR, any
 * extra chunks, IDAT and IEND, each through appendChunk. blankPng feeds pngOf a zero buffer of the
 * right size.
 */
#include "support/PngBytes.h"

#include <zlib.h>

namespace testsupport {

namespace {

// PNG stores numbers most significant byte first.
void appendBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

// Channels per pixel, indexed by colour type as PngBytes.h lists them: type 2 gives 3 and type 6
// gives 4, so 8-bit RGBA is 32 bits.
size_t bitsPerPixel(uint8_t bitDepth, uint8_t colourType) {
    static constexpr int CHANNELS[] = {1, 0, 3, 1, 2, 0, 4};
    return size_t(CHANNELS[colourType]) * bitDepth;
}

// The rows of the image as the file stores them: each behind a filter byte of 0 (none), pass
// after pass when interlaced (a pass without pixels has no rows).
std::vector<uint8_t> filteredRows(uint32_t width, uint32_t height, size_t bits, const std::vector<uint8_t>& samples,
                                  bool adam7) {
    // Packed rows round up to whole bytes: a 3-pixel, 1-bit grey row takes (3 + 7) / 8 = 1 byte,
    // and a 3-pixel, 8-bit RGB row takes 9.
    const size_t rowBytes = (width * bits + 7) / 8;
    std::vector<uint8_t> rows;
    if (!adam7) {
        for (uint32_t y = 0; y < height; ++y) {
            rows.push_back(0);
            rows.insert(rows.end(), samples.begin() + y * rowBytes, samples.begin() + (y + 1) * rowBytes);
        }
        return rows;
    }
    // The first column and row of each Adam7 pass, and its steps across and down, as the PNG
    // standard sets them.
    static constexpr uint32_t X0[] = {0, 4, 0, 2, 0, 1, 0}, Y0[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr uint32_t DX[] = {8, 8, 4, 4, 2, 2, 1}, DY[] = {8, 8, 8, 4, 4, 2, 2};
    // Whole bytes per pixel, which is why interlacing takes only depths of 8 and 16.
    const size_t pixelBytes = bits / 8;
    for (int pass = 0; pass < 7; ++pass) {
        // A pass whose first column lies past the width writes no filter bytes; for a 1-pixel-wide
        // image, only passes 0, 2, 4 and 6 remain. A first row past the height likewise writes
        // nothing.
        if (X0[pass] >= width) continue;
        for (uint32_t y = Y0[pass]; y < height; y += DY[pass]) {
            rows.push_back(0);
            for (uint32_t x = X0[pass]; x < width; x += DX[pass]) {
                const auto pixel = samples.begin() + y * rowBytes + x * pixelBytes;
                rows.insert(rows.end(), pixel, pixel + pixelBytes);
            }
        }
    }
    return rows;
}

}  // namespace

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    appendBigEndian(png, uint32_t(data.size()));
    const size_t from = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, so it starts at `from`.
    appendBigEndian(png, uint32_t(crc32(0, png.data() + from, uInt(png.size() - from))));
}

std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType, bool adam7) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // Compression method 0 and filter method 0, then the interlace flag.
    header.insert(header.end(), {bitDepth, colourType, 0, 0, uint8_t(adam7 ? 1 : 0)});
    appendChunk(png, "IHDR", header);
    return png;
}

std::vector<uint8_t> pngOf(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                           const std::vector<uint8_t>& samples, bool adam7, const std::vector<PngChunk>& chunks) {
    const std::vector<uint8_t> rows = filteredRows(width, height, bitsPerPixel(bitDepth, colourType), samples, adam7);
    // compressBound is zlib's worst case; `size` comes back as the real length, and the buffer is
    // cut to it.
    std::vector<uint8_t> compressed(compressBound(uLong(rows.size())));
    uLongf size = uLongf(compressed.size());
    compress2(compressed.data(), &size, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION);
    compressed.resize(size);
    std::vector<uint8_t> png = pngHeader(width, height, bitDepth, colourType, adam7);
    for (const PngChunk& chunk : chunks) appendChunk(png, chunk.type, chunk.data);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> blankPng(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType) {
    const size_t rowBytes = (width * bitsPerPixel(bitDepth, colourType) + 7) / 8;
    // A palette image needs a PLTE chunk; its one black entry makes every zero index black.
    const std::vector<PngChunk> palette = {{"PLTE", {0, 0, 0}}};
    return pngOf(width, height, bitDepth, colourType, std::vector<uint8_t>(rowBytes * height, 0), false,
                 colourType == 3 ? palette : std::vector<PngChunk>{});
}

}  // namespace testsupport
