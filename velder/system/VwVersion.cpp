/*
 * Formats the version for display and registers VwVersion with the runtime, exposing the three
 * numbers, toString and the shared sha.
 */
#include "velder/system/VwVersion.h"

#include <cstdio>

namespace velder {

std::string VwVersion::toString() const {
    char text[64];
    std::snprintf(text, sizeof text, "Velderwick %d.%d.%d", major, minor, patch);
    // Example: 4.3.0 with sha "abc1234def" gives "Velderwick 4.3.0@abc1234"; a sha shorter than
    // seven characters is appended whole.
    if (sha.empty()) return text;
    return std::string(text) + '@' + sha.substr(0, 7);
}

RUNTIME_DEFINE_CLASS(VwVersion) {
    return runtime::ClassBuilder<Self>("velder.system.VwVersion", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t, int32_t>()
        .field(RT(major))
        .field(RT(minor))
        .field(RT(patch))
        .method(RT(toString))
        .staticField(RT(sha));
}

}  // namespace velder
