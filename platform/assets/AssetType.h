#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/Convert.h"

namespace platform {

// The kinds of asset a library serves; an unset type (std::nullopt) in a query means any kind.
enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

// The kind of a file by its extension, in any case: .png an image, .ogg and .wav a sound, .ttf and
// .otf a font, .txt text, anything else bytes.
AssetType assetTypeOfFile(std::string_view path);

// Whether an asset held as one kind answers a query for another: every asset answers for any kind
// and for bytes, sounds and music answer for each other, and bytes answer for text.
bool assetTypeAnswers(AssetType held, std::optional<AssetType> asked);

}  // namespace platform

// By name an asset type is its position in the list above.
template <>
struct runtime::Convert<platform::AssetType> {
    static Dynamic to(platform::AssetType v) { return static_cast<int32_t>(v); }
    static platform::AssetType from(const Dynamic& v) { return static_cast<platform::AssetType>(v.toInt()); }
    static platform::AssetType missing() { return platform::AssetType::BINARY; }
};
