#pragma once
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform {

struct Resource;

// Serves the files embedded under a few source folders by their paths ("velder/sounds/beep.ogg"),
// each of the kind its extension names (assetTypeOfFile). The engine's own assets are served this
// way, whatever library a game brings.
class EmbeddedAssetLibrary : public AssetLibrary {
public:
    RUNTIME_CLASS(EmbeddedAssetLibrary)

    // Folders end with "/": "velder/sounds/".
    explicit EmbeddedAssetLibrary(std::vector<std::string> folders = {});

    bool exists(const std::string& id, std::optional<AssetType> type) override;
    // Each getter gives null for an identifier that holds no asset of its kind. An image, sound,
    // music or font that does not decode raises runtime::Error naming the identifier and why:
    // "Could not decode sound "velder/sounds/beep.ogg": Sound data is damaged or not Ogg Vorbis or WAV".
    runtime::Ref<BitmapData> getBitmapData(const std::string& id) override;
    runtime::Ref<ByteArray> getBytes(const std::string& id) override;
    runtime::Ref<Font> getFont(const std::string& id) override;
    // Music is decoded while it plays, a sound up front.
    runtime::Ref<Sound> getMusic(const std::string& id) override;
    runtime::Ref<Sound> getSound(const std::string& id) override;
    // In the order of their paths.
    std::vector<std::string> list(std::optional<AssetType> type) override;

private:
    // The embedded file at a path inside the folders; null without one.
    const Resource* resourceAt(const std::string& id) const;

    std::vector<std::string> folders_;
};

}  // namespace platform
