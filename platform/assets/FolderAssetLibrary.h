#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform {

// Serves the files under a folder by their paths relative to it ("images/player.png"), each of the
// kind its extension names (assetTypeOfFile), read from disk on every get. A game registers its
// own assets with one line:
//     Assets::registerLibrary("default", runtime::make<FolderAssetLibrary>("assets"));
// An identifier that climbs out of the folder ("../x", "/etc/x") names nothing.
class FolderAssetLibrary : public AssetLibrary {
public:
    RUNTIME_CLASS(FolderAssetLibrary)

    // A relative folder is found from the working directory when an asset is asked for.
    explicit FolderAssetLibrary(std::string folder = ".");

    bool exists(const std::string& id, std::optional<AssetType> type) override;
    // Each getter gives null for an identifier that holds no asset of its kind. An image, sound,
    // music or font file that does not decode raises runtime::Error naming the identifier and why:
    // "Could not decode image "images/player.png": Not a PNG file".
    runtime::Ref<BitmapData> getBitmapData(const std::string& id) override;
    runtime::Ref<ByteArray> getBytes(const std::string& id) override;
    runtime::Ref<Font> getFont(const std::string& id) override;
    // Music streams from its file as it plays, its headers read when it is got; a sound is
    // decoded up front.
    runtime::Ref<Sound> getMusic(const std::string& id) override;
    runtime::Ref<Sound> getSound(const std::string& id) override;
    std::optional<std::string> getPath(const std::string& id) override;
    // In the order of their paths.
    std::vector<std::string> list(std::optional<AssetType> type) override;

    const std::string& folder() const { return folder_; }

private:
    // The regular file an identifier names inside the folder, when it holds an asset of that kind.
    std::optional<std::filesystem::path> fileOf(const std::string& id, std::optional<AssetType> type) const;

    std::string folder_;
};

}  // namespace platform
