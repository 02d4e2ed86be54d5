#pragma once
#include <cstdint>
#include <vector>

namespace testsupport {

// PNG files made byte by byte, for images no encoder of ours would write.

// Appends a chunk: length, type, data and the checksum over type and data.
void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data);

// The signature and the header chunk of a `width` × `height` image of the given bit depth and
// colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA), Adam7-interlaced when asked.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                               bool adam7 = false);

struct PngChunk {
    const char* type;
    std::vector<uint8_t> data;
};

// A whole PNG of `samples`: its rows one after another, packed, without filter bytes (16-bit
// samples big-endian). Adam7 interlacing takes bit depths of 8 and 16. `chunks` go between the
// header and the pixels.
std::vector<uint8_t> pngOf(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                           const std::vector<uint8_t>& samples, bool adam7 = false,
                           const std::vector<PngChunk>& chunks = {});

// A whole PNG of zero samples (black, and transparent where there is alpha): a large image in a
// small file.
std::vector<uint8_t> blankPng(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType);

}  // namespace testsupport
