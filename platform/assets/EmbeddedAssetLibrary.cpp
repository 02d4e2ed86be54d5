/*
 * Serves embedded files whose names start with one of the library's folders. Each getter first
 * checks through exists() that the identifier lies inside a folder and is of the kind asked, then
 * builds the object from the resource with the EmbeddedAssets helpers. Fonts and sounds also go
 * through decoded() with the identifier. list() walks every registered resource and keeps those
 * that exists() accepts.
 */
#include "platform/assets/EmbeddedAssetLibrary.h"

#include "platform/assets/EmbeddedAssets.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace platform {

EmbeddedAssetLibrary::EmbeddedAssetLibrary(std::vector<std::string> folders) : folders_(std::move(folders)) {}

const Resource* EmbeddedAssetLibrary::resourceAt(const std::string& id) const {
    // The whole identifier is looked up, not the part after the folder. With the folder
    // "velder/sounds/", "velder/sounds/beep.ogg" is found. The folder name alone is not, since it
    // is no longer than the folder, and "game/beep.ogg" gives null.
    for (const std::string& folder : folders_)
        if (id.size() > folder.size() && id.compare(0, folder.size(), folder) == 0) return findResource(id);
    return nullptr;
}

bool EmbeddedAssetLibrary::exists(const std::string& id, std::optional<AssetType> type) {
    return resourceAt(id) && assetTypeAnswers(assetTypeOfFile(id), type);
}

runtime::Ref<BitmapData> EmbeddedAssetLibrary::getBitmapData(const std::string& id) {
    return exists(id, AssetType::IMAGE) ? embeddedBitmapData(id) : nullptr;
}

runtime::Ref<ByteArray> EmbeddedAssetLibrary::getBytes(const std::string& id) {
    return exists(id, AssetType::BINARY) ? embeddedBytes(id) : nullptr;
}

runtime::Ref<Font> EmbeddedAssetLibrary::getFont(const std::string& id) {
    return exists(id, AssetType::FONT) ? decoded(embeddedFont(id), id) : nullptr;
}

runtime::Ref<Sound> EmbeddedAssetLibrary::getMusic(const std::string& id) {
    return exists(id, AssetType::MUSIC) ? decoded(embeddedSound(id, true), id, true) : nullptr;
}

runtime::Ref<Sound> EmbeddedAssetLibrary::getSound(const std::string& id) {
    return exists(id, AssetType::SOUND) ? decoded(embeddedSound(id), id, false) : nullptr;
}

std::vector<std::string> EmbeddedAssetLibrary::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    // resources() is sorted by name, which gives the path order the header promises.
    for (const Resource& resource : resources()) {
        const std::string id(resource.name);
        if (exists(id, type)) ids.push_back(id);
    }
    return ids;
}

RUNTIME_DEFINE_CLASS(EmbeddedAssetLibrary) {
    return runtime::ClassBuilder<Self>("platform.assets.EmbeddedAssetLibrary", &AssetLibrary::staticClass())
        .constructor<std::vector<std::string>>();
}

}  // namespace platform
