#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/media/ByteReader.h"

namespace platform {

// Reads immutable bytes in memory where they lie; many readers may share them.
class MemoryByteReader : public ByteReader {
public:
    // `owner` keeps the bytes alive; null for bytes that last as long as the program.
    MemoryByteReader(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner);
    explicit MemoryByteReader(std::shared_ptr<const std::vector<uint8_t>> bytes);

    size_t read(void* target, size_t count) override;
    bool seek(int64_t position) override;
    int64_t tell() const override { return position_; }
    int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }

private:
    std::span<const uint8_t> bytes_;
    std::shared_ptr<const void> owner_;
    int64_t position_ = 0;
};

}  // namespace platform
