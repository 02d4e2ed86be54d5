#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"

namespace platform {

// A growable run of bytes with a read/write position.
class ByteArray : public runtime::Object {
public:
    RUNTIME_CLASS(ByteArray)

    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // A byte array holding a copy of the bytes, at position 0.
    static runtime::Ref<ByteArray> fromBytes(const uint8_t* data, size_t size);
    // The file's bytes, or null when it cannot be read.
    static runtime::Ref<ByteArray> readFile(const std::string& path);

    uint32_t get_length() const { return static_cast<uint32_t>(bytes_.size()); }
    // Grows with zeros or cuts; the position stays within the new length.
    void set_length(uint32_t length);
    uint32_t get_position() const { return position_; }
    // May point past the end: reads then fail, writes first grow the array.
    void set_position(uint32_t position) { position_ = position; }
    uint32_t get_bytesAvailable() const { return position_ < bytes_.size() ? get_length() - position_ : 0; }

    // Reads raise "End of file was encountered." when fewer bytes are left than asked for.
    uint8_t readUnsignedByte();
    int8_t readByte();
    std::string readUTFBytes(uint32_t length);
    // Reads `length` bytes (all that are left when 0) into `target` at `offset`.
    void readBytes(ByteArray& target, uint32_t offset = 0, uint32_t length = 0);

    void writeByte(int32_t value);
    // Writes `length` bytes of `source` from `offset` (the rest of it when 0).
    void writeBytes(const ByteArray& source, uint32_t offset = 0, uint32_t length = 0);
    void writeUTFBytes(const std::string& text);
    void writeRaw(const uint8_t* data, size_t size);

    // zlib streams; afterwards the position is at the end (compress) or at 0 (uncompress).
    void compress();
    // Raises "There was an error decompressing the data." on a damaged stream, leaving the bytes as they were.
    void uncompress();
    void clear();

    const uint8_t* data() const { return bytes_.data(); }
    uint8_t* data() { return bytes_.data(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    uint8_t operator[](size_t i) const { return bytes_[i]; }

private:
    void need(uint32_t count) const;

    std::vector<uint8_t> bytes_;
    uint32_t position_ = 0;
};

}  // namespace platform
