#pragma once
#include <memory>
#include <vector>

#include "platform/media/ByteReader.h"

namespace platform {

// Reads a shared, immutable byte buffer; many readers may share one buffer.
class MemoryByteReader : public ByteReader {
public:
    explicit MemoryByteReader(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}

    size_t read(void* target, size_t count) override;
    bool seek(int64_t position) override;
    int64_t tell() const override { return position_; }
    int64_t size() const override { return static_cast<int64_t>(bytes_->size()); }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    int64_t position_ = 0;
};

}  // namespace platform
