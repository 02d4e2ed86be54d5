/*
 * Builds the resource names that the embedding macros use, and fills each embedded-asset base
 * class from the platform's embedded resources when it is constructed.
 */
#include "velder/util/VwEmbeddedAsset.h"

#include <algorithm>

#include "platform/assets/EmbeddedAssets.h"

namespace velder {

// Example: prefix "__ASSET__:file_" with "game.data.Level1" gives
// "__ASSET__:file_game_data_Level1". Only dots are replaced; every other character is kept.
std::string embeddedResourceName(std::string_view prefix, std::string_view dottedName) {
    std::string name(dottedName);
    std::replace(name.begin(), name.end(), '.', '_');
    return std::string(prefix) + name;
}

VwEmbeddedBitmapData::VwEmbeddedBitmapData(const std::string& resourceName, int32_t width, int32_t height,
                                           bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    // The base is built from the arguments first, so when no resource has this name the blank
    // bitmap they describe remains.
    if (auto decoded = platform::embeddedBitmapData(resourceName)) copyFrom(*decoded);
}

VwEmbeddedByteArray::VwEmbeddedByteArray(const std::string& resourceName) {
    if (auto bytes = platform::embeddedBytes(resourceName)) writeBytes(*bytes);
    // The position is reset even when nothing was written, so reads start at the first byte.
    set_position(0);
}

VwEmbeddedSound::VwEmbeddedSound(const std::string& resourceName, bool music) {
    platform::loadEmbeddedSound(*this, resourceName, music);
}

}  // namespace velder
