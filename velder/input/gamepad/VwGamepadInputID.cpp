/*
 * Gives the logical gamepad ids names in both directions. One name table, indexed from ANY, fills
 * a name-to-id map and an id-to-name map once, at static initialisation. fromString and toString
 * then look names up in those maps. The class is registered with the runtime with both functions
 * exposed.
 */
#include "velder/input/gamepad/VwGamepadInputID.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

namespace {

// The names of the ids from ANY (-2) on; NONE's place is left empty.
constexpr const char* kNames[] = {
    "ANY",
    nullptr,
    "A",
    "B",
    "X",
    "Y",
    "LEFT_SHOULDER",
    "RIGHT_SHOULDER",
    "BACK",
    "START",
    "LEFT_STICK_CLICK",
    "RIGHT_STICK_CLICK",
    "GUIDE",
    "DPAD_UP",
    "DPAD_DOWN",
    "DPAD_LEFT",
    "DPAD_RIGHT",
    "LEFT_TRIGGER_BUTTON",
    "RIGHT_TRIGGER_BUTTON",
    "LEFT_TRIGGER",
    "RIGHT_TRIGGER",
    "LEFT_ANALOG_STICK",
    "RIGHT_ANALOG_STICK",
    "DPAD",
    "LEFT_TRIGGER_FAKE",
    "RIGHT_TRIGGER_FAKE",
    "LEFT_STICK_FAKE",
    "RIGHT_STICK_FAKE",
    "TILT_PITCH",
    "TILT_ROLL",
    "POINTER_X",
    "POINTER_Y",
    "EXTRA_0",
    "EXTRA_1",
    "EXTRA_2",
    "EXTRA_3",
    "LEFT_STICK_DIGITAL_UP",
    "LEFT_STICK_DIGITAL_RIGHT",
    "LEFT_STICK_DIGITAL_DOWN",
    "LEFT_STICK_DIGITAL_LEFT",
    "RIGHT_STICK_DIGITAL_UP",
    "RIGHT_STICK_DIGITAL_RIGHT",
    "RIGHT_STICK_DIGITAL_DOWN",
    "RIGHT_STICK_DIGITAL_LEFT",
};
// Keeps one table entry per id from ANY to RIGHT_STICK_DIGITAL_LEFT, since the index is id - ANY.
// An id added without its name, or a name without its id, fails to compile instead of shifting
// every later name.
static_assert(std::size(kNames) == VwGamepadInputID::RIGHT_STICK_DIGITAL_LEFT - VwGamepadInputID::ANY + 1);

// Walks every id in that range and hands each named one to put, so both maps come from the same
// list; the empty NONE slot is skipped, so NONE gets no name.
template <class Map, class Put>
Map build(Put put) {
    Map map;
    for (int32_t id = VwGamepadInputID::ANY; id <= VwGamepadInputID::RIGHT_STICK_DIGITAL_LEFT; ++id)
        if (const char* name = kNames[id - VwGamepadInputID::ANY]) put(map, id, name);
    return map;
}

}  // namespace

// kNames is constexpr, so it is ready before these maps are built during static initialisation.
const std::unordered_map<std::string, int32_t> VwGamepadInputID::fromStringMap =
    build<std::unordered_map<std::string, int32_t>>([](auto& m, int32_t id, const char* name) { m[name] = id; });
const std::unordered_map<int32_t, std::string> VwGamepadInputID::toStringMap =
    build<std::unordered_map<int32_t, std::string>>([](auto& m, int32_t id, const char* name) { m[id] = name; });

// Upper-cases ASCII letters only, so "dpad_up" finds DPAD_UP; an unknown or empty name gives NONE.
int32_t VwGamepadInputID::fromString(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto it = fromStringMap.find(upper);
    return it == fromStringMap.end() ? NONE : it->second;
}

// NONE and any id outside the table give nullopt, since neither was put in the map.
std::optional<std::string> VwGamepadInputID::toString(int32_t id) {
    const auto it = toStringMap.find(id);
    if (it == toStringMap.end()) return std::nullopt;
    return it->second;
}

// The cast names the static toString(int32_t) overload explicitly, so the function pointer is
// unambiguous.
RUNTIME_DEFINE_CLASS(VwGamepadInputID) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.VwGamepadInputID", &runtime::Object::staticClass())
        .staticFunction("fromString", &VwGamepadInputID::fromString)
        .staticFunction("toString", static_cast<std::optional<std::string> (*)(int32_t)>(&VwGamepadInputID::toString));
}

}  // namespace velder
