#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Random-access bytes that a decoder reads from: encoded audio in memory or in a file.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Copies up to `count` bytes; fewer (or 0) at the end.
    virtual size_t read(void* target, size_t count) = 0;
    // Absolute position; false (position unchanged) outside 0..size().
    virtual bool seek(int64_t position) = 0;
    virtual int64_t tell() const = 0;
    virtual int64_t size() const = 0;
};

}  // namespace platform
