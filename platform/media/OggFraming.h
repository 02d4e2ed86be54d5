#pragma once
#include <cstdint>

#include "platform/media/ByteReader.h"

namespace platform {

// Checks the page framing of an Ogg stream before any of it reaches libogg and libvorbisfile,
// which trust what they are given. vorbisfile finds its way about a stream by jumping into it
// and resynchronising on the next thing that looks like a page: led through junk between pages
// and a page of an unannounced stream, it hands libogg a page whose header no longer matches its
// body, and libogg then moves a negative number of bytes.
class OggFraming {
public:
    // How many leading bytes are whole pages back to back, each with a valid checksum, forming
    // one logical stream after another: a stream opens with its first page (sequence 0) under a
    // serial number not used before, numbers its pages without gaps, keeps its granule positions
    // from going back, continues packets only across pages that leave them open, and ends with
    // its last page before the next one opens; and no page hides another inside it, which a jump
    // could land on. Reading stops at the first byte that breaks this; the reader is left anywhere.
    static int64_t soundLength(ByteReader& reader);
};

}  // namespace platform
