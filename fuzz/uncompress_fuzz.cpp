// ByteArray.uncompress of zlib data from outside.
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = platform::ByteArray::fromBytes(data, size);
    try {
        bytes->uncompress();
        // What came out goes back in and out again unchanged.
        auto copy = platform::ByteArray::fromBytes(bytes->data(), bytes->get_length());
        copy->compress();
        copy->uncompress();
        if (copy->bytes() != bytes->bytes()) __builtin_trap();
    } catch (const runtime::Error&) {
        // A damaged stream leaves the bytes as they were.
        if (bytes->get_length() != size) __builtin_trap();
    }
    return 0;
}
