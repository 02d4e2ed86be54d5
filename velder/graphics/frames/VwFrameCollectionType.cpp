#include "velder/graphics/frames/VwFrameCollectionType.h"

#include <map>

namespace velder {

using runtime::Ref;

Ref<VwFrameCollectionType> VwFrameCollectionType::USER(const std::string& text) {
    static std::map<std::string, Ref<VwFrameCollectionType>> made;
    auto& value = made[text];
    if (!value) value = Ref<VwFrameCollectionType>(new VwFrameCollectionType("USER", 4, text));
    return value;
}

std::string VwFrameCollectionType::toString() const {
    std::string result = VwEnum::toString();
    if (name() == "USER") result += "(" + text_ + ")";
    return result;
}

RUNTIME_DEFINE_CLASS(VwFrameCollectionType) {
    // The USER entry among the statics is a value without text; USER(text) makes the others.
    return VwFrameCollectionType::describe("velder.graphics.frames.VwFrameCollectionType")
        .readOnly("text", &VwFrameCollectionType::text);
}

}  // namespace velder
