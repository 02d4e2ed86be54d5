#include "platform/media/OggFraming.h"

#include <ogg/ogg.h>

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

constexpr size_t HEADER_BYTES = 27;
constexpr uint8_t CONTINUED = 0x01, FIRST = 0x02, LAST = 0x04;

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int64_t le64(const uint8_t* p) { return int64_t(uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32); }

// One page as read from the stream, its checksum verified.
struct Page {
    uint8_t flags = 0;
    int64_t granule = 0;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    bool endsInsidePacket = false;  // the last lacing value is 255
    int64_t size = 0;
};

bool readPage(ByteReader& reader, Page& page, std::vector<uint8_t>& buffer) {
    buffer.resize(HEADER_BYTES + 255);
    uint8_t* header = buffer.data();
    if (reader.read(header, HEADER_BYTES) != HEADER_BYTES) return false;
    if (std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) return false;
    const size_t segments = header[26];
    if (reader.read(header + HEADER_BYTES, segments) != segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += header[HEADER_BYTES + i];
    const size_t headerSize = HEADER_BYTES + segments;
    buffer.resize(headerSize + body);
    header = buffer.data();
    if (reader.read(header + headerSize, body) != body) return false;
    // libogg writes the checksum it computes into the header: compare, then put back what was read.
    uint8_t stored[4];
    std::memcpy(stored, header + 22, 4);
    ogg_page computed{header, static_cast<long>(headerSize), header + headerSize, static_cast<long>(body)};
    ogg_page_checksum_set(&computed);
    const bool intact = std::memcmp(stored, header + 22, 4) == 0;
    std::memcpy(header + 22, stored, 4);  // as read, for hidesAPage
    if (!intact) return false;
    page.flags = header[5];
    page.granule = le64(header + 6);
    page.serial = le32(header + 14);
    page.sequence = le32(header + 18);
    page.endsInsidePacket = segments > 0 && header[HEADER_BYTES + segments - 1] == 255;
    page.size = static_cast<int64_t>(buffer.size());
    return true;
}

// Whether a whole page with a valid checksum starts anywhere inside the page just read, which
// begins at `start`: seeking resynchronises on any such page, so it would be read as real.
bool hidesAPage(ByteReader& reader, int64_t start, const std::vector<uint8_t>& page) {
    // Searched as text: the library's find skips to each 'O' at memchr's pace.
    const std::string_view bytes(reinterpret_cast<const char*>(page.data()), page.size());
    std::vector<uint8_t> scratch;
    bool found = false;
    for (size_t at = bytes.find("OggS", 1); at != std::string_view::npos && !found; at = bytes.find("OggS", at + 1)) {
        Page hidden;
        found = reader.seek(start + static_cast<int64_t>(at)) && readPage(reader, hidden, scratch);
    }
    reader.seek(start + static_cast<int64_t>(page.size()));
    return found;
}

}  // namespace

int64_t OggFraming::soundLength(ByteReader& reader) {
    if (!reader.seek(0)) return 0;
    std::vector<uint8_t> buffer;
    std::unordered_set<uint32_t> usedSerials;
    bool open = false;  // a logical stream has begun and not yet ended
    Page last;
    int64_t length = 0;
    for (Page page; length < reader.size() && readPage(reader, page, buffer);) {
        const bool first = page.flags & FIRST;
        const bool continued = page.flags & CONTINUED;
        if (!open) {
            if (!first || continued || page.sequence != 0 || !usedSerials.insert(page.serial).second) break;
        } else {
            const bool follows = !first && page.serial == last.serial && page.sequence == last.sequence + 1 &&
                                 continued == last.endsInsidePacket &&
                                 (page.granule == -1 || last.granule == -1 || page.granule >= last.granule);
            if (!follows) break;
            if (page.granule == -1) page.granule = last.granule;
        }
        if (hidesAPage(reader, length, buffer)) break;
        open = !(page.flags & LAST);
        last = page;
        length += page.size;
    }
    return length;
}

}  // namespace platform
