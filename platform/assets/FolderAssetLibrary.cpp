/*
 * Maps identifiers to regular files below a folder. fileOf() normalizes the identifier, refuses
 * one that leaves the folder, checks the kind by extension and then asks the disk, and exists()
 * and every getter start from it. Nothing is cached, so a file changed on disk is seen at the next
 * call, and a relative folder is resolved against the working directory at that time.
 */
#include "platform/assets/FolderAssetLibrary.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/net/URLRequest.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace fs = std::filesystem;

namespace platform {

FolderAssetLibrary::FolderAssetLibrary(std::string folder) : folder_(std::move(folder)) {}

std::optional<fs::path> FolderAssetLibrary::fileOf(const std::string& id, std::optional<AssetType> type) const {
    const fs::path relative = fs::path(id).lexically_normal();
    // After normalizing, "a/../b" becomes "b" and "a/../../x" becomes "../x", which the
    // first-element test rejects. "/etc/x" is rejected because it has a root path.
    if (id.empty() || relative.has_root_path() || relative.empty() || *relative.begin() == "..") return std::nullopt;
    // The kind is checked by extension before the disk is touched, so a wrong kind costs no file
    // system call.
    if (!assetTypeAnswers(assetTypeOfFile(id), type)) return std::nullopt;
    fs::path file = fs::path(folder_) / relative;
    std::error_code error;
    // The error_code form keeps a missing or unreadable path from throwing. A directory fails this
    // test too.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

bool FolderAssetLibrary::exists(const std::string& id, std::optional<AssetType> type) {
    return fileOf(id, type).has_value();
}

runtime::Ref<BitmapData> FolderAssetLibrary::getBitmapData(const std::string& id) {
    const auto file = fileOf(id, AssetType::IMAGE);
    return file ? BitmapData::load(file->string(), id) : nullptr;
}

runtime::Ref<ByteArray> FolderAssetLibrary::getBytes(const std::string& id) {
    const auto file = fileOf(id, AssetType::BINARY);
    return file ? ByteArray::readFile(file->string()) : nullptr;
}

runtime::Ref<Font> FolderAssetLibrary::getFont(const std::string& id) {
    const auto file = fileOf(id, AssetType::FONT);
    return file ? decoded(runtime::make<Font>(file->string()), id) : nullptr;
}

runtime::Ref<Sound> FolderAssetLibrary::getMusic(const std::string& id) {
    const auto file = fileOf(id, AssetType::MUSIC);
    // Its headers are read now: a file that is no music is found out here, not when it plays.
    return file ? decoded(runtime::make<Sound>(runtime::make<URLRequest>(file->string()), nullptr, true), id, true)
                : nullptr;
}

runtime::Ref<Sound> FolderAssetLibrary::getSound(const std::string& id) {
    const auto file = fileOf(id, AssetType::SOUND);
    // The whole file is read before decoding. A read that fails gives null, just as a missing file
    // does.
    const runtime::Ref<ByteArray> bytes = file ? ByteArray::readFile(file->string()) : nullptr;
    if (!bytes) return nullptr;
    auto sound = runtime::make<Sound>();
    sound->loadCompressedDataFromByteArray(bytes, bytes->get_length());
    return decoded(sound, id, false);
}

std::optional<std::string> FolderAssetLibrary::getPath(const std::string& id) {
    // No kind is asked here, so any regular file inside the folder has a path.
    const auto file = fileOf(id, std::nullopt);
    return file ? std::optional<std::string>(file->string()) : std::nullopt;
}

std::vector<std::string> FolderAssetLibrary::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    std::error_code error;
    // The first error ends the walk, keeping what was gathered so far, so a missing folder lists
    // nothing.
    for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        if (!it->is_regular_file(unreadable)) continue;
        // generic_string separates with '/' on every system, which gives identifiers in the same
        // form the getters take.
        std::string id = it->path().lexically_relative(folder_).generic_string();
        if (assetTypeAnswers(assetTypeOfFile(id), type)) ids.push_back(std::move(id));
    }
    // Directory order is unspecified, so the sort gives the path order the header promises.
    std::sort(ids.begin(), ids.end());
    return ids;
}

RUNTIME_DEFINE_CLASS(FolderAssetLibrary) {
    return runtime::ClassBuilder<Self>("platform.assets.FolderAssetLibrary", &AssetLibrary::staticClass())
        .constructor<std::string>({"."});
}

}  // namespace platform
