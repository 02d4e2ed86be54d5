#pragma once
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/text/VwTextFormat.h"

namespace velder {

// A markup rule: the text between two occurrences of `marker` takes `format`.
class VwTextFormatMarkerPair : public runtime::Object {
public:
    RUNTIME_CLASS(VwTextFormatMarkerPair)

    VwTextFormatMarkerPair(runtime::Ref<VwTextFormat> format, std::optional<std::string> marker);

    runtime::Ref<VwTextFormat> format;
    std::optional<std::string> marker;
};

}  // namespace velder
