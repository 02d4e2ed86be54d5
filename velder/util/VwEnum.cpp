/*
 * Registers the enumeration base with name and index read-only, and builds a value's text from its
 * class's short name, a point and its name.
 */
#include "velder/util/VwEnum.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwEnum) {
    return runtime::ClassBuilder<Self>("velder.util.VwEnum", &runtime::Object::staticClass())
        .readOnly("name", &Self::name)
        .readOnly("index", &Self::index);
}

std::string VwEnum::shortName(const runtime::ClassInfo& info) {
    const std::string& dotted = info.name();
    // Without a point, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept.
    return dotted.substr(dotted.rfind('.') + 1);
}

std::string VwEnum::toString() const { return shortName(classInfo()) + "." + name_; }

}  // namespace velder
