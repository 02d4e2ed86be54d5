#pragma once
#include <cstdint>

#include "runtime/Convert.h"

namespace platform {

// The kinds of asset a library serves; an unset type (std::nullopt) in a query means any kind.
enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

}  // namespace platform

// By name an asset type is its position in the list above.
template <>
struct runtime::Convert<platform::AssetType> {
    static Dynamic to(platform::AssetType v) { return static_cast<int32_t>(v); }
    static platform::AssetType from(const Dynamic& v) { return static_cast<platform::AssetType>(v.toInt()); }
    static platform::AssetType missing() { return platform::AssetType::BINARY; }
};
