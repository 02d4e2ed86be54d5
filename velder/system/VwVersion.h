#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"

namespace velder {

// The engine's version: "Velderwick 4.3.0", with "@" and the first seven characters of
// `sha` when one is set.
class VwVersion : public runtime::Object {
public:
    RUNTIME_CLASS(VwVersion)

    VwVersion(int32_t major = 0, int32_t minor = 0, int32_t patch = 0) : major(major), minor(minor), patch(patch) {}

    static inline std::string sha;

    int32_t major;
    int32_t minor;
    int32_t patch;

    std::string toString() const override;
};

}  // namespace velder
