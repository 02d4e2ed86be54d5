#include "velder/system/VwVersion.h"

namespace velder {

std::string VwVersion::toString() const {
    std::string text =
        "Velderwick " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!sha.empty()) text += "@" + sha.substr(0, 7);
    return text;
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
