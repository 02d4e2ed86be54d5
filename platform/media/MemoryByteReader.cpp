/*
 * Serves a span of bytes in place, copying from a position it tracks; the owner pointer only keeps
 * that memory alive.
 */
#include "platform/media/MemoryByteReader.h"

#include <algorithm>
#include <cstring>

namespace platform {

MemoryByteReader::MemoryByteReader(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner)
    : bytes_(bytes), owner_(std::move(owner)) {}

MemoryByteReader::MemoryByteReader(std::shared_ptr<const std::vector<uint8_t>> bytes)
    : MemoryByteReader(*bytes, bytes) {}

size_t MemoryByteReader::read(void* target, size_t count) {
    const size_t left = static_cast<size_t>(size() - position_);
    const size_t n = std::min(count, left);
    // Skipped when nothing is left, as at the end or for an empty span.
    if (n > 0) std::memcpy(target, bytes_.data() + position_, n);
    position_ += static_cast<int64_t>(n);
    return n;
}

bool MemoryByteReader::seek(int64_t position) {
    if (position < 0 || position > size()) return false;
    position_ = position;
    return true;
}

}  // namespace platform
