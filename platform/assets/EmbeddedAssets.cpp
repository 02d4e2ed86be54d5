/*
 * Builds byte arrays, bitmaps, sounds and fonts, each from one entry of the embedded resource
 * table. Each looks the name up with findResource and gives null when it is absent.
 */
#include "platform/assets/EmbeddedAssets.h"

#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace platform {

runtime::Ref<ByteArray> embeddedBytes(std::string_view resourceName) {
    const Resource* r = findResource(resourceName);
    return r ? ByteArray::fromBytes(r->bytes.data(), r->bytes.size()) : nullptr;
}

runtime::Ref<BitmapData> embeddedBitmapData(std::string_view resourceName) {
    const Resource* r = findResource(resourceName);
    // The name goes with the bytes so that a failed decode can name the resource.
    return r ? BitmapData::fromPNG(r->bytes.data(), r->bytes.size(), resourceName) : nullptr;
}

bool loadEmbeddedSound(Sound& sound, std::string_view resourceName, bool music) {
    const Resource* r = findResource(resourceName);
    if (!r) return false;
    sound.loadCompressedData(r->bytes, nullptr, music);  // the program's own bytes, for as long as it runs
    return true;
}

runtime::Ref<Sound> embeddedSound(std::string_view resourceName, bool music) {
    auto sound = runtime::make<Sound>();
    return loadEmbeddedSound(*sound, resourceName, music) ? sound : nullptr;
}

runtime::Ref<Font> embeddedFont(std::string_view resourceName) {
    const Resource* r = findResource(resourceName);
    if (!r) return nullptr;
    auto font = runtime::make<Font>();
    font->fontName = Font::registerFontData({r->bytes.begin(), r->bytes.end()});
    // An empty name means the bytes were not a font. Style and type then stay unset, but a font
    // object is still returned rather than null.
    if (!font->fontName.empty()) {
        font->fontStyle = "regular";
        font->fontType = "embedded";
    }
    return font;
}

}  // namespace platform
