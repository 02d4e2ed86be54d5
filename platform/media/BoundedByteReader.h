#pragma once
#include <memory>

#include "platform/media/ByteReader.h"

namespace platform {

// The first `size` bytes of another reader, as if nothing followed them.
class BoundedByteReader : public ByteReader {
public:
    BoundedByteReader(std::unique_ptr<ByteReader> reader, int64_t size);

    size_t read(void* target, size_t count) override;
    bool seek(int64_t position) override;
    int64_t tell() const override { return reader_->tell(); }
    int64_t size() const override { return size_; }

private:
    std::unique_ptr<ByteReader> reader_;
    int64_t size_;
};

}  // namespace platform
