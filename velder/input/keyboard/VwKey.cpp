/*
 * Builds the name-to-code map, the code-to-name map and the ordered code list once, on first use,
 * from the VW_KEYS list, and answers lookups from them. ANY goes into both maps but not into the
 * code list.
 */
#include "velder/input/keyboard/VwKey.h"

namespace velder {

namespace {
struct Tables {
    std::unordered_map<std::string, int32_t> fromString;
    std::unordered_map<int32_t, std::string> toString;
    std::vector<int32_t> codes;
    Tables() {
        fromString.emplace("ANY", VwKey::ANY);
        toString.emplace(VwKey::ANY, "ANY");
#define VW_KEY_ENTRY(name, code) add(#name, code);
        VW_KEYS(VW_KEY_ENTRY)
#undef VW_KEY_ENTRY
    }
    // emplace keeps the first entry, so when a code repeats, the first name stays its name.
    void add(const char* name, int32_t code) {
        fromString.emplace(name, code);
        toString.emplace(code, name);
        codes.push_back(code);
    }
};
// A function-local static, built on the first call from any file, so no caller can see it before
// it is ready.
const Tables& tables() {
    static const Tables t;
    return t;
}
}  // namespace

const std::unordered_map<std::string, int32_t>& VwKey::fromStringMap() { return tables().fromString; }
const std::unordered_map<int32_t, std::string>& VwKey::toStringMap() { return tables().toString; }
const std::vector<int32_t>& VwKey::codes() { return tables().codes; }

int32_t VwKey::fromString(const std::string& name) {
    // Only ASCII a to z are raised, so "numpadOne" finds NUMPADONE.
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto it = fromStringMap().find(upper);
    return it == fromStringMap().end() ? NONE : it->second;
}

std::optional<std::string> VwKey::toString(int32_t code) {
    auto it = toStringMap().find(code);
    if (it == toStringMap().end()) return std::nullopt;
    return it->second;
}

RUNTIME_DEFINE_CLASS(VwKey) {
    return runtime::ClassBuilder<Self>("velder.input.keyboard.VwKey", &runtime::Object::staticClass())
        .staticFunction(RT(fromString))
        .staticFunction(RT(toString));
}

}  // namespace velder
