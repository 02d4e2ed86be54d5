/*
 * Classifies files by extension and decides which stored kinds satisfy a query for another kind.
 */
#include "platform/assets/AssetType.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

AssetType assetTypeOfFile(std::string_view path) {
    // Searching for the last dot or slash keeps a dot in a folder name from counting:
    // "img.v2/readme" finds the slash and is bytes, while "logo.PNG" finds the dot and, lowered,
    // is an image.
    const size_t dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.') return AssetType::BINARY;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == "png") return AssetType::IMAGE;
    if (extension == "ogg" || extension == "wav") return AssetType::SOUND;
    if (extension == "ttf" || extension == "otf") return AssetType::FONT;
    if (extension == "txt") return AssetType::TEXT;
    return AssetType::BINARY;
}

bool assetTypeAnswers(AssetType held, std::optional<AssetType> asked) {
    auto audio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    // For example, held TEXT asked as FONT fails, while held BINARY asked as TEXT passes only by
    // the last line.
    if (!asked || *asked == held || *asked == AssetType::BINARY) return true;
    if (audio(*asked) && audio(held)) return true;
    return held == AssetType::BINARY && *asked == AssetType::TEXT;
}

}  // namespace platform
