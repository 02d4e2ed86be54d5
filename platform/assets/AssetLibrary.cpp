#include "platform/assets/AssetLibrary.h"

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace platform {

RUNTIME_DEFINE_CLASS(AssetLibrary) {
    return runtime::ClassBuilder<Self>("platform.assets.AssetLibrary", &EventDispatcher::staticClass());
}

bool AssetLibrary::exists(const std::string&, std::optional<AssetType>) { return false; }
runtime::Ref<BitmapData> AssetLibrary::getBitmapData(const std::string&) { return nullptr; }
runtime::Ref<ByteArray> AssetLibrary::getBytes(const std::string&) { return nullptr; }
runtime::Ref<Font> AssetLibrary::getFont(const std::string&) { return nullptr; }
runtime::Ref<Sound> AssetLibrary::getMusic(const std::string&) { return nullptr; }
std::optional<std::string> AssetLibrary::getPath(const std::string&) { return std::nullopt; }
runtime::Ref<Sound> AssetLibrary::getSound(const std::string&) { return nullptr; }

std::optional<std::string> AssetLibrary::getText(const std::string& id) {
    runtime::Ref<ByteArray> bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->get_length());
}

bool AssetLibrary::isLocal(const std::string&, std::optional<AssetType>) { return true; }
std::vector<std::string> AssetLibrary::list(std::optional<AssetType>) { return {}; }

}  // namespace platform
