#pragma once
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/media/Sound.h"
#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "velder/graphics/frames/VwAtlasFrames.h"

namespace velder {

// The engine's own assets: the names of its fonts, its sounds and its logo, and the bitmap and
// cache key of a graphic source. A graphic source is a bitmap, the name of a registered bitmap
// class, or an asset identifier.
class VwAssets : public runtime::Object {
public:
    RUNTIME_CLASS(VwAssets)

    static std::string FONT_DEFAULT;
    static std::string FONT_DEBUGGER;

    // The sound or music asset "<key>.ogg" through the asset cache; null when there is none or it
    // does not decode (the asset registry says which, once, on the trace output).
    static runtime::Ref<platform::Sound> getSound(const std::string& key);
    // The engine's logo, filled shapes in five colours within a 100 × 100 square.
    static void drawLogo(platform::Graphics& graphics);
    // The logo's filled parts one by one, in drawing order: a part's colour (0 for no such
    // part) and the part alone, with the logo's top-left corner at (x, y).
    static constexpr int32_t LOGO_PARTS = 5;
    static uint32_t logoColor(int32_t part);
    static void drawLogoPart(const runtime::Ref<platform::Graphics>& graphics, int32_t part, double x = 0,
                             double y = 0);

    // The image asset, not kept in the asset cache; null when there is none. An image that does
    // not decode raises runtime::Error naming it ("Could not decode image "a.png": Not a PNG file").
    static runtime::Ref<platform::BitmapData> getBitmapData(const std::string& id);
    // A new instance of the class made with (0, 0); null when it is no bitmap.
    static runtime::Ref<platform::BitmapData> getBitmapFromClass(const runtime::ClassInfo* source);
    static runtime::Ref<platform::BitmapData> resolveBitmapData(const runtime::Dynamic& graphic);
    // The given key, else the key the source is cached under; a bitmap has none.
    static std::optional<std::string> resolveKey(const runtime::Dynamic& graphic,
                                                 const std::optional<std::string>& key = std::nullopt);
    // The eleven frames of the on-screen virtual pad, cut from its embedded image by its
    // embedded description; repeated calls share the cached graphic and its frames.
    static runtime::Ref<VwAtlasFrames> getVirtualInputFrames();
};

}  // namespace velder
