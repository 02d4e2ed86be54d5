#include "velder/graphics/frames/VwFrameCollectionType.h"

#include <map>

namespace velder {

using runtime::make;
using runtime::Ref;

const Ref<VwFrameCollectionType> VwFrameCollectionType::IMAGE = make<VwFrameCollectionType>("IMAGE", 0);
const Ref<VwFrameCollectionType> VwFrameCollectionType::TILES = make<VwFrameCollectionType>("TILES", 1);
const Ref<VwFrameCollectionType> VwFrameCollectionType::ATLAS = make<VwFrameCollectionType>("ATLAS", 2);
const Ref<VwFrameCollectionType> VwFrameCollectionType::FONT = make<VwFrameCollectionType>("FONT", 3);
const Ref<VwFrameCollectionType> VwFrameCollectionType::FILTER = make<VwFrameCollectionType>("FILTER", 5);

Ref<VwFrameCollectionType> VwFrameCollectionType::USER(const std::string& value) {
    static std::map<std::string, Ref<VwFrameCollectionType>> values;
    auto& slot = values[value];
    if (!slot) slot = make<VwFrameCollectionType>("USER", 4, value);
    return slot;
}

std::string VwFrameCollectionType::toString() const {
    std::string text = "VwFrameCollectionType." + name;
    if (name == "USER") text += "(" + value + ")";
    return text;
}

namespace {
// Reading the kinds by name; USER needs its text and is made through the function.
Ref<VwFrameCollectionType> user(std::string value) { return VwFrameCollectionType::USER(value); }
}  // namespace

RUNTIME_DEFINE_CLASS(VwFrameCollectionType) {
    return runtime::ClassBuilder<VwFrameCollectionType>("velder.graphics.frames.VwFrameCollectionType",
                                                        &runtime::Object::staticClass())
        .property("name", &VwFrameCollectionType::get_name)
        .property("index", &VwFrameCollectionType::get_index)
        .staticField("IMAGE", &VwFrameCollectionType::IMAGE)
        .staticField("TILES", &VwFrameCollectionType::TILES)
        .staticField("ATLAS", &VwFrameCollectionType::ATLAS)
        .staticField("FONT", &VwFrameCollectionType::FONT)
        .staticFunction("USER", &user)
        .staticField("FILTER", &VwFrameCollectionType::FILTER);
}

}  // namespace velder
