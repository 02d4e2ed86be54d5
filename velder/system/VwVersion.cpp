#include "velder/system/VwVersion.h"

#include <cstdio>

namespace velder {

std::string VwVersion::toString() const {
    char text[64];
    std::snprintf(text, sizeof text, "Velderwick %d.%d.%d", major, minor, patch);
    if (sha.empty()) return text;
    return std::string(text) + '@' + sha.substr(0, 7);
}

RUNTIME_DEFINE_CLASS(VwVersion) {
    return runtime::ClassBuilder<VwVersion>("velder.system.VwVersion", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t, int32_t>()
        .field("major", &VwVersion::major)
        .field("minor", &VwVersion::minor)
        .field("patch", &VwVersion::patch)
        .method("toString", &VwVersion::toString)
        .staticField("sha", &VwVersion::sha);
}

}  // namespace velder
