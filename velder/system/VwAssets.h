#pragma once
#include <string>

#include "platform/display/Graphics.h"
#include "platform/media/Sound.h"
#include "runtime/ClassInfo.h"

namespace velder {

// The engine's own assets: the names of its fonts, its sounds and its logo.
class VwAssets : public runtime::Object {
public:
    RUNTIME_CLASS(VwAssets)

    static const std::string FONT_DEFAULT;
    static const std::string FONT_DEBUGGER;

    // The sound or music asset "<key>.ogg" through the asset cache; null when there is none.
    static runtime::Ref<platform::Sound> getSound(const std::string& key);
    // The engine's logo, filled shapes in five colours within a 100 × 100 square.
    static void drawLogo(platform::Graphics& graphics);
};

}  // namespace velder
