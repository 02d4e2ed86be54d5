/*
 * Shows a wrapped reader's first bytes, with the bound clamped to 0..that reader's size, trimming
 * each read at the bound and refusing seeks past it.
 */
#include "platform/media/BoundedByteReader.h"

#include <algorithm>

namespace platform {

BoundedByteReader::BoundedByteReader(std::unique_ptr<ByteReader> reader, int64_t size)
    : reader_(std::move(reader)), size_(std::clamp<int64_t>(size, 0, reader_->size())) {}

size_t BoundedByteReader::read(void* target, size_t count) {
    // Zero once the position reaches or passes the bound, so reads then return nothing.
    const int64_t left = std::max<int64_t>(size_ - reader_->tell(), 0);
    return reader_->read(target, std::min(count, static_cast<size_t>(left)));
}

bool BoundedByteReader::seek(int64_t position) { return position <= size_ && reader_->seek(position); }

}  // namespace platform
