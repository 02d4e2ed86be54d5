#pragma once
#include <cstdint>
#include <string>

#include "velder/util/VwEnum.h"

namespace velder {

// The kind of a frame collection. Each value exists once and compares by identity; a USER
// value carries a text and is made once per text.
class VwFrameCollectionType : public VwEnumOf<VwFrameCollectionType> {
public:
    RUNTIME_CLASS(VwFrameCollectionType)

    static constexpr const char* NAMES[] = {"IMAGE", "TILES", "ATLAS", "FONT", "USER", "FILTER"};
    static const runtime::Ref<VwFrameCollectionType>& IMAGE() { return values()[0]; }
    static const runtime::Ref<VwFrameCollectionType>& TILES() { return values()[1]; }
    static const runtime::Ref<VwFrameCollectionType>& ATLAS() { return values()[2]; }
    static const runtime::Ref<VwFrameCollectionType>& FONT() { return values()[3]; }
    static runtime::Ref<VwFrameCollectionType> USER(const std::string& text);
    static const runtime::Ref<VwFrameCollectionType>& FILTER() { return values()[5]; }

    // The text of a USER value; empty for the others.
    const std::string& text() const { return text_; }
    // "VwFrameCollectionType.IMAGE"; a USER value adds its text: "VwFrameCollectionType.USER(text)".
    std::string toString() const override;

private:
    friend VwEnumOf<VwFrameCollectionType>;
    VwFrameCollectionType(std::string name, int32_t index, std::string text = {})
        : VwEnumOf(std::move(name), index), text_(std::move(text)) {}

    std::string text_;
};

}  // namespace velder
