#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"

namespace velder {

// The kind of a frame collection. Each value exists once and compares by identity;
// USER values carry a text and are made once per text.
class VwFrameCollectionType : public runtime::Object {
public:
    RUNTIME_CLASS()

    static const runtime::Ref<VwFrameCollectionType> IMAGE;
    static const runtime::Ref<VwFrameCollectionType> TILES;
    static const runtime::Ref<VwFrameCollectionType> ATLAS;
    static const runtime::Ref<VwFrameCollectionType> FONT;
    static const runtime::Ref<VwFrameCollectionType> FILTER;
    static runtime::Ref<VwFrameCollectionType> USER(const std::string& value);

    VwFrameCollectionType(std::string name, int32_t index, std::string value = {})
        : name(std::move(name)), index(index), value(std::move(value)) {}

    // "VwFrameCollectionType.IMAGE"; a USER value adds its text: "VwFrameCollectionType.USER(text)".
    std::string toString() const override;

    const std::string& get_name() const { return name; }
    int32_t get_index() const { return index; }

    const std::string name;
    const int32_t index;
    const std::string value;
};

}  // namespace velder
