#pragma once
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"

namespace velder {

// An image waiting in a run-time atlas's queue, with the key it will be packed under.
class AtlasObject : public runtime::Object {
public:
    RUNTIME_CLASS(AtlasObject)

    AtlasObject(const runtime::Ref<platform::BitmapData>& bmd = nullptr, const std::string& keyStr = "")
        : bmd(bmd), keyStr(keyStr) {}

    runtime::Ref<platform::BitmapData> bmd;
    std::string keyStr;
};

}  // namespace velder
