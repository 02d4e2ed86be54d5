/*
 * Reads RIFF/WAVE files. `parse` walks the chunks from offset 12: it takes the format from "fmt ",
 * the data's place and size from "data", and tags from a LIST INFO chunk, then leaves the reader
 * at the start of the data. `read` converts whole frames to interleaved stereo floats and advances
 * `frame_`. `seek` computes the byte offset straight from the frame size. `frames_` shrinks when
 * the file turns out shorter than its data chunk claims.
 */
#include "platform/media/WavDecoder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The top byte is widened to unsigned before its 24-bit shift, so the whole value is built
// unsigned.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
// An extensible format keeps its real format in the subformat field at byte 24 of "fmt ".
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr double MAX_RATE = 768000;
constexpr int MAX_CHANNELS = 64;

}  // namespace

std::unique_ptr<WavDecoder> WavDecoder::open(std::unique_ptr<ByteReader> reader) {
    std::unique_ptr<WavDecoder> decoder(new WavDecoder(std::move(reader)));
    if (!decoder->parse()) return nullptr;
    return decoder;
}

bool WavDecoder::parse() {
    uint8_t header[12];
    // The size field of the RIFF header is not used. The chunk walk is bounded by the reader's
    // size instead.
    if (!reader_->seek(0) || reader_->read(header, 12) != 12) return false;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return false;

    bool haveFormat = false, haveData = false;
    int64_t dataBytes = 0;
    int64_t at = 12;
    const int64_t end = reader_->size();
    // The walk stops when fewer than 8 bytes remain, too few for a chunk header.
    while (at + 8 <= end) {
        uint8_t chunk[8];
        if (!reader_->seek(at) || reader_->read(chunk, 8) != 8) break;
        const int64_t size = le32(chunk + 4);
        const int64_t body = at + 8;
        // A chunk that claims more than the file holds is cut at the end of the file.
        const int64_t available = std::min(size, end - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            // Zero-filled, so fields past a short "fmt " chunk read as 0.
            uint8_t fmt[40] = {};
            const size_t n = reader_->read(fmt, static_cast<size_t>(std::min<int64_t>(available, 40)));
            uint16_t format = le16(fmt);
            // The subformat is used only when all 26 bytes that reach it were read.
            if (format == FORMAT_EXTENSIBLE && n >= 26) format = le16(fmt + 24);
            channels_ = le16(fmt + 2);
            rate_ = le32(fmt + 4);
            const int bits = le16(fmt + 14);
            // Rounded up to whole bytes: 12 bits take 2 bytes and 20 bits take 3.
            bytesPerSample_ = (bits + 7) / 8;
            if (format == FORMAT_PCM && bits >= 1 && bits <= 32) {
                encoding_ = Encoding::Int;
            } else if (format == FORMAT_FLOAT && (bits == 32 || bits == 64)) {
                encoding_ = Encoding::Float;
            } else {
                // An unsupported format rejects the whole file at once.
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A later "data" or "fmt " chunk replaces an earlier one.
            dataStart_ = body;
            dataBytes = available;
            haveData = true;
        } else if (std::memcmp(chunk, "LIST", 4) == 0 && available >= 4) {
            char kind[4];
            // The reader sits just past the 8-byte chunk header, so this reads the list type.
            // `readInfo` then starts right after it.
            if (reader_->read(kind, 4) == 4 && std::memcmp(kind, "INFO", 4) == 0) readInfo(body + available);
        }
        // Advances by the claimed size, not `available`, so an oversized chunk ends the walk. A
        // size of 5 moves the walk to body + 6.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    // Checked after the walk, so "fmt " may come before or after "data".
    if (!haveFormat || !haveData || channels_ < 1 || channels_ > MAX_CHANNELS || rate_ < 1 || rate_ > MAX_RATE)
        return false;
    // 17640 bytes of 16-bit stereo give 4410 frames. A trailing partial frame is dropped.
    frames_ = dataBytes / (static_cast<int64_t>(channels_) * bytesPerSample_);
    // Leaves the reader at the first frame, where the first `read` starts.
    return reader_->seek(dataStart_);
}

void WavDecoder::readInfo(int64_t end) {
    static const std::pair<const char*, std::string AudioTags::*> fields[] = {
        {"INAM", &AudioTags::songName}, {"IART", &AudioTags::artist}, {"IPRD", &AudioTags::album},
        {"ICMT", &AudioTags::comment},  {"IGNR", &AudioTags::genre},  {"ITRK", &AudioTags::track},
        {"ICRD", &AudioTags::year},
    };
    // This is the first sub-chunk, just past the list type.
    int64_t at = reader_->tell();
    while (at + 8 <= end) {
        uint8_t head[8];
        if (!reader_->seek(at) || reader_->read(head, 8) != 8) return;
        // A sub-chunk's size is cut to what remains of the list.
        const int64_t size = std::min<int64_t>(le32(head + 4), end - at - 8);
        for (const auto& [id, field] : fields) {
            if (std::memcmp(head, id, 4) != 0) continue;
            std::string text(static_cast<size_t>(size), '\0');
            // The text is shrunk to the bytes actually read, then cut at the first NUL. A repeated
            // id overwrites the earlier value, so here the last one wins.
            text.resize(reader_->read(text.data(), text.size()));
            text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
            tags_.*field = text;
        }
        at += 8 + size + (size & 1);
    }
}

float WavDecoder::sample(const uint8_t* p) const {
    if (encoding_ == Encoding::Float) {
        if (bytesPerSample_ == 4) {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return static_cast<float>(d);
    }
    switch (bytesPerSample_) {
        case 1:
            // 0 maps to -1, 128 to 0 and 255 to about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit data is unsigned
        case 2:
            // -32768 maps to -1.
            return static_cast<float>(static_cast<int16_t>(le16(p))) / 32768.0f;
        case 3: {
            // The three bytes fill the top of a 32-bit value so its sign comes from the top bit.
            // Bytes 00 00 80 give 0x80000000, which is -1.
            const int32_t v =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                     static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v) / 2147483648.0f;
        }
        // Covers every integer sample of 25 to 32 bits.
        default:
            return static_cast<float>(static_cast<int32_t>(le32(p))) / 2147483648.0f;
    }
}

size_t WavDecoder::read(float* target, size_t count) {
    const size_t frameBytes = static_cast<size_t>(channels_) * bytesPerSample_;
    // Limited to the frames left, so reading at the end returns 0.
    const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), frames_ - frame_));
    raw_.resize(n * frameBytes);
    // A trailing partial frame in a short read is dropped.
    const size_t got = reader_->read(raw_.data(), raw_.size()) / frameBytes;
    for (size_t i = 0; i < got; ++i) {
        const uint8_t* p = raw_.data() + i * frameBytes;
        const float left = sample(p);
        target[2 * i] = left;
        // Mono is copied to both sides. Channels past the second are ignored.
        target[2 * i + 1] = channels_ > 1 ? sample(p + bytesPerSample_) : left;
    }
    frame_ += static_cast<int64_t>(got);
    // A short read means the file ended early: report the end from now on.
    if (got < n) frames_ = frame_;
    return got;
}

bool WavDecoder::seek(int64_t frame) {
    // Seeking to exactly `frames_` positions at the end.
    if (frame < 0 || frame > frames_) return false;
    // For frame 100 of 16-bit stereo the offset is `dataStart_` + 400.
    if (!reader_->seek(dataStart_ + frame * channels_ * bytesPerSample_)) return false;
    frame_ = frame;
    return true;
}

}  // namespace platform
