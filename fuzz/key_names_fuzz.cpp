// Key names from outside (settings, replays): a name gives a code whose name gives it back.
#include <cstring>

#include "FuzzInput.h"
#include "velder/input/keyboard/VwKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using velder::VwKey;
    const int32_t code = VwKey::fromString(fuzz::text(data, size));
    if (code != VwKey::NONE && code != VwKey::ANY) {
        auto name = VwKey::toString(code);
        if (!name || VwKey::fromString(*name) != code) __builtin_trap();
    }
    if (size >= 4) {
        int32_t raw;
        std::memcpy(&raw, data, 4);
        if (auto name = VwKey::toString(raw); name && VwKey::fromString(*name) != raw) __builtin_trap();
    }
    return 0;
}
