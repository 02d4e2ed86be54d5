/*
 * Implements a byte buffer with one cursor that reads and writes share, and exposes its length,
 * position and some of its methods to the runtime. Reads check the remaining bytes through need
 * and advance the cursor. Writes go through writeRaw, which grows the buffer when the cursor plus
 * the data passes the end. compress and uncompress replace the whole buffer and move the cursor.
 */
#include "platform/utils/ByteArray.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/Error.h"

namespace platform {

RUNTIME_DEFINE_CLASS(ByteArray) {
    return runtime::ClassBuilder<Self>("platform.utils.ByteArray", &runtime::Object::staticClass())
        .constructor<>()
        .accessors(RT_ACCESSORS(length))
        .accessors(RT_ACCESSORS(position))
        .accessors(RT_GETTER(bytesAvailable))
        .method(RT(readUnsignedByte))
        .method(RT(readUTFBytes))
        .method(RT(writeByte))
        .method(RT(writeUTFBytes))
        .method(RT(compress))
        .method(RT(uncompress))
        .method(RT(clear));
}

runtime::Ref<ByteArray> ByteArray::fromBytes(const uint8_t* data, size_t size) {
    return runtime::make<ByteArray>(std::vector<uint8_t>(data, data + size));
}

runtime::Ref<ByteArray> ByteArray::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Returns null when the file won't open or a read fails partway; an empty file gives an empty
    // array.
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    return runtime::make<ByteArray>(std::move(bytes));
}

void ByteArray::set_length(uint32_t length) {
    bytes_.resize(length);
    // Example: with the cursor at 10, setting the length to 4 moves the cursor to 4.
    position_ = std::min(position_, length);
}

void ByteArray::need(uint32_t count) const {
    // bytesAvailable is 0 at or past the end, so any read of one or more bytes there throws, while
    // a count of 0 passes.
    if (get_bytesAvailable() < count) throw runtime::Error("End of file was encountered.");
}

uint8_t ByteArray::readUnsignedByte() {
    need(1);
    return bytes_[position_++];
}

int8_t ByteArray::readByte() { return static_cast<int8_t>(readUnsignedByte()); }

std::string ByteArray::readUTFBytes(uint32_t length) {
    need(length);
    std::string text(bytes_.begin() + position_, bytes_.begin() + position_ + length);
    // The cursor moves past all length bytes even when a zero byte cuts the string short; find
    // returns npos when there is no zero, so min keeps the whole text.
    position_ += length;
    // A string ends at its first zero byte.
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

void ByteArray::readBytes(ByteArray& target, uint32_t offset, uint32_t length) {
    // With nothing left, 0 copies nothing and does not throw.
    if (length == 0) length = get_bytesAvailable();
    need(length);
    // The target grows with zeros until offset plus length fits; its cursor does not move.
    if (target.bytes_.size() < size_t(offset) + length) target.bytes_.resize(size_t(offset) + length);
    std::copy_n(bytes_.begin() + position_, length, target.bytes_.begin() + offset);
    position_ += length;
}

void ByteArray::writeRaw(const uint8_t* data, size_t size) {
    // With the cursor past the end, the gap before the data fills with zeros.
    if (bytes_.size() < position_ + size) bytes_.resize(position_ + size);
    std::copy_n(data, size, bytes_.begin() + position_);
    position_ += static_cast<uint32_t>(size);
}

void ByteArray::writeByte(int32_t value) {
    // Only the low 8 bits are kept: 257 writes 1 and -1 writes 255.
    uint8_t byte = static_cast<uint8_t>(value & 0xFF);
    writeRaw(&byte, 1);
}

void ByteArray::writeBytes(const ByteArray& source, uint32_t offset, uint32_t length) {
    size_t size = source.bytes_.size();
    if (offset > size) return;
    // The length is clamped to what the source holds: size 10, offset 4 and length 100 write 6
    // bytes.
    size_t count = length == 0 ? size - offset : std::min<size_t>(length, size - offset);
    // Copy first: the source may be this array.
    std::vector<uint8_t> copy(source.bytes_.begin() + offset, source.bytes_.begin() + offset + count);
    writeRaw(copy.data(), copy.size());
}

void ByteArray::writeUTFBytes(const std::string& text) {
    writeRaw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ByteArray::compress() {
    // compressBound gives the worst-case output size; the buffer is cut to the real size once
    // compress2 reports it.
    uLongf size = compressBound(static_cast<uLong>(bytes_.size()));
    std::vector<uint8_t> out(size);
    if (::compress2(out.data(), &size, bytes_.data(), static_cast<uLong>(bytes_.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw runtime::Error("There was an error compressing the data.");
    out.resize(size);
    bytes_ = std::move(out);
    position_ = get_length();
}

void ByteArray::uncompress() {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw runtime::Error("There was an error decompressing the data.");
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    stream.next_in = bytes_.data();
    stream.avail_in = static_cast<uInt>(bytes_.size());
    int status = Z_OK;
    // Each pass inflates into a 16 KiB chunk and appends what it produced. Any status other than
    // Z_OK ends the loop, including input running out before the stream's end, which then throws
    // below. bytes_ is replaced only on success.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) throw runtime::Error("There was an error decompressing the data.");
    bytes_ = std::move(out);
    position_ = 0;
}

void ByteArray::clear() {
    bytes_.clear();
    position_ = 0;
}

}  // namespace platform
