/*
 * Checks OggFraming::soundLength and decoding against damaged Ogg streams. A fixture stream is
 * split into pages using the page header's layout, pages are edited and joined again, and each
 * case expects the byte length of the stream up to the first damaged page. withNumbers rewrites
 * the serial and sequence fields and recomputes the checksum, so a page can pass the checksum test
 * yet belong to the wrong stream or the wrong place. The last test inserts junk before the middle
 * page and expects decoding to give some frames, but fewer than the whole sound.
 */
#include "platform/media/OggFraming.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include "AudioFixtures.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MemoryByteReader.h"

using namespace platform;

namespace {

using Bytes = std::vector<uint8_t>;

// The pages of an Ogg stream, each as its own bytes.
std::vector<Bytes> pagesOf(const Bytes& stream) {
    // Each page has a 27-byte header whose byte 26 counts the lacing values that follow; their sum
    // is the body size. Splitting stops when fewer than 27 bytes remain and expects well-formed
    // input.
    std::vector<Bytes> pages;
    for (size_t at = 0; at + 27 <= stream.size();) {
        const size_t segments = stream[at + 26];
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += stream[at + 27 + i];
        pages.emplace_back(stream.begin() + at, stream.begin() + at + size);
        at += size;
    }
    return pages;
}

Bytes join(const std::vector<Bytes>& pages) {
    Bytes out;
    for (const Bytes& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
}

size_t sizeOf(const std::vector<Bytes>& pages, size_t count) {
    size_t size = 0;
    for (size_t i = 0; i < count; ++i) size += pages[i].size();
    return size;
}

// Rewrites a page's serial number or sequence number and gives it a valid checksum again.
Bytes withNumbers(Bytes page, uint32_t serial, uint32_t sequence) {
    // The serial is at bytes 14..17 and the sequence number at 18..21, both little-endian.
    for (int i = 0; i < 4; ++i) {
        page[14 + i] = uint8_t(serial >> 8 * i);
        page[18 + i] = uint8_t(sequence >> 8 * i);
    }
    ogg_page og{};
    og.header = page.data();
    og.header_len = 27 + page[26];
    og.body = page.data() + og.header_len;
    og.body_len = long(page.size()) - og.header_len;
    // libogg recomputes the CRC over the edited header and body.
    ogg_page_checksum_set(&og);
    return page;
}

int64_t soundLength(const Bytes& bytes) {
    MemoryByteReader reader(std::make_shared<const Bytes>(bytes));
    // The result is a byte count; the cases compare it with page sizes.
    return OggFraming::soundLength(reader);
}

int64_t decodedFrames(const Bytes& bytes) {
    auto pcm = AudioDecoder::decodeAll(std::make_unique<MemoryByteReader>(std::make_shared<const Bytes>(bytes)));
    // -1 marks a failed decode, so it stays distinct from a decode that yields zero frames.
    return pcm ? pcm->frames() : -1;
}

}  // namespace

TEST(OggFraming, EachDamageEndsTheSoundPartAtItsPage) {
    const Bytes good = fixtures::ogg(fixtures::ramp(8 * 44100, 441));
    const std::vector<Bytes> pages = pagesOf(good);
    ASSERT_GE(pages.size(), 6u);
    ASSERT_EQ(join(pages), good);
    // Damage goes into page 4, so every damaged case expects exactly the bytes of pages 0..3.
    const size_t cutAt = sizeOf(pages, 4);  // after the headers and the first audio pages

    auto edited = [&](auto change) {
        std::vector<Bytes> copy = pages;
        change(copy);
        return join(copy);
    };
    const Bytes other = fixtures::ogg(fixtures::tone(44100, 220, 0.5));
    std::vector<Bytes> chained = pages;
    // The second stream's pages move to serial 99 and keep the low byte of their own sequence
    // number, so they form a valid chained stream that counts in full.
    for (const Bytes& page : pagesOf(other)) chained.push_back(withNumbers(page, 99, page[18]));

    struct Case {
        const char* name;
        Bytes bytes;
        size_t length;
    };
    const Case cases[] = {
        {"whole", good, good.size()},
        {"chained under a new serial", join(chained), join(chained).size()},
        {"junk between pages", edited([](auto& p) {
             p[4].insert(p[4].begin(), {'j', 'u', 'n', 'k'});
         }),
         cutAt},
        {"bad checksum", edited([](auto& p) { p[4].back() ^= 0x40; }), cutAt},
        {"page missing", edited([](auto& p) { p.erase(p.begin() + 4); }), cutAt},
        {"page of a stream never opened", edited([](auto& p) { p.insert(p.begin() + 4, withNumbers(p[4], 77, 4)); }),
         cutAt},
        {"first page again", edited([](auto& p) { p.insert(p.begin() + 4, p[0]); }), cutAt},
        {"page hidden inside a page's body", edited([](auto& p) {
             // Page 0 overwrites the tail of page 4's body. The checksum is then recomputed under
             // the fixture's serial 1234 and sequence 4, so only the hidden page inside the body
             // shows the damage.
             std::copy(p[0].begin(), p[0].end(), p[4].end() - p[0].size());
             p[4] = withNumbers(p[4], 1234, 4);
         }),
         cutAt},
        {"serial used again after the end", edited([&](auto& p) { p.push_back(pages[0]); }), good.size()},
        {"last page cut short", edited([](auto& p) { p.back().resize(p.back().size() / 2); }),
         sizeOf(pages, pages.size() - 1)},
        {"not Ogg", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, 0},
    };
    // A first page repeated after the stream has ended is not counted, a cut-short last page is
    // dropped, and bytes that are not Ogg give 0.
    for (const Case& c : cases) EXPECT_EQ(soundLength(c.bytes), int64_t(c.length)) << c.name;
}

TEST(OggFraming, ADamagedStreamPlaysUpToTheDamage) {
    const Bytes good = fixtures::ogg(fixtures::ramp(8 * 44100, 441));
    std::vector<Bytes> pages = pagesOf(good);
    const int64_t whole = decodedFrames(good);
    ASSERT_EQ(whole, 8 * 44100);

    // Thirty junk bytes go in before the middle page, past the headers, so decoding must stop
    // somewhere between the start and the end.
    pages[pages.size() / 2].insert(pages[pages.size() / 2].begin(), 30, 'x');
    const int64_t damaged = decodedFrames(join(pages));
    EXPECT_GT(damaged, 0);
    EXPECT_LT(damaged, whole);
}
