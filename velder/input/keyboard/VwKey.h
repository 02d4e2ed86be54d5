#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/input/keyboard/VwKeyNames.h"

namespace velder {

// Key codes by name. A key is a plain integer code; this class only names the codes.
class VwKey : public runtime::Object {
public:
    RUNTIME_CLASS(VwKey)

    static constexpr int32_t ANY = -2;
    static constexpr int32_t NONE = -1;
#define VW_KEY_CONSTANT(name, code) static constexpr int32_t name = code;
    VW_KEYS(VW_KEY_CONSTANT)
#undef VW_KEY_CONSTANT

    // Every name but NONE, ANY included.
    static const std::unordered_map<std::string, int32_t>& fromStringMap();
    static const std::unordered_map<int32_t, std::string>& toStringMap();

    // The named keys in declaration order (no ANY, no NONE): the keyboard makes one input for each.
    static const std::vector<int32_t>& codes();

    // The code of a name, whatever the case of its letters; NONE when there is no such name.
    static int32_t fromString(const std::string& name);
    // The name of a code; nothing for NONE or a code without a name.
    static std::optional<std::string> toString(int32_t code);
};

}  // namespace velder
