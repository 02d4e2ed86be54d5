#include "velder/util/VwEnum.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwEnum) {
    return runtime::ClassBuilder<VwEnum>("velder.util.VwEnum", &runtime::Object::staticClass())
        .property("name", &VwEnum::name)
        .property("index", &VwEnum::index);
}

std::string VwEnum::shortName(const runtime::ClassInfo& info) {
    const std::string& dotted = info.name();
    return dotted.substr(dotted.rfind('.') + 1);
}

std::string VwEnum::toString() const { return shortName(classInfo()) + "." + name_; }

}  // namespace velder
