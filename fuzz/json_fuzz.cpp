// The JSON reader: what it reads, it writes, and reads back the same.
#include "FuzzInput.h"
#include "runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runtime::Dynamic value;
    try {
        value = runtime::parseJson(fuzz::text(data, size));
    } catch (const runtime::Error&) {
        return 0;
    }
    const std::string written = runtime::toJson(value);
    if (runtime::toJson(runtime::parseJson(written)) != written) __builtin_trap();
    return 0;
}
