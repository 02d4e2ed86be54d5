#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "runtime/ClassInfo.h"

// The game's asset library: every embedded image, sound, font and text by its identifier
// ("assets/images/star.png"), each made afresh from its embedded-asset class on every call.
class DefaultAssetLibrary : public platform::AssetLibrary {
public:
    RUNTIME_CLASS(DefaultAssetLibrary)

    // Registers the engine's two fonts and fills the tables.
    DefaultAssetLibrary();

    std::unordered_map<std::string, const runtime::ClassInfo*> className;
    // File paths by identifier: none in this program.
    std::unordered_map<std::string, std::string> path;
    std::unordered_map<std::string, platform::AssetType> type;
    double lastModified = 0;

    // Sounds and music answer for each other; BINARY and "any" accept every identifier.
    bool exists(const std::string& id, std::optional<platform::AssetType> type) override;
    runtime::Ref<platform::BitmapData> getBitmapData(const std::string& id) override;
    runtime::Ref<platform::ByteArray> getBytes(const std::string& id) override;
    runtime::Ref<platform::Font> getFont(const std::string& id) override;
    runtime::Ref<platform::Sound> getMusic(const std::string& id) override;
    std::optional<std::string> getPath(const std::string& id) override;
    runtime::Ref<platform::Sound> getSound(const std::string& id) override;
    std::vector<std::string> list(std::optional<platform::AssetType> type) override;

private:
    // A new instance of the identifier's class; null for an unknown identifier. An instance of
    // another kind than T raises "Invalid Cast".
    template <class T>
    runtime::Ref<T> create(const std::string& id);
    // The path entry of an identifier without a class; absent for every identifier of this program.
    std::optional<std::string> pathOf(const std::string& id) const;
};
