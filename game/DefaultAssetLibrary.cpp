#include "game/DefaultAssetLibrary.h"

#include "game/EmbeddedAssets.h"
#include "platform/net/URLRequest.h"
#include "runtime/Error.h"
#include "velder/util/RuntimeConverts.h"

using platform::AssetType;
using runtime::Ref;

DefaultAssetLibrary::DefaultAssetLibrary() {
    platform::Font::registerFont(Asset_velder_fonts_nokiafc22_ttf::staticClass());
    platform::Font::registerFont(Asset_velder_fonts_monsterrat_ttf::staticClass());
    struct Row {
        const char* id;
        AssetType type;
        const runtime::ClassInfo& cls;
    };
    const Row rows[] = {
        {"assets/data/data-goes-here.txt", AssetType::TEXT, Asset_assets_data_data_goes_here_txt::staticClass()},
        {"assets/images/bug.png", AssetType::IMAGE, Asset_assets_images_bug_png::staticClass()},
        {"assets/images/images-go-here.txt", AssetType::TEXT, Asset_assets_images_images_go_here_txt::staticClass()},
        {"assets/images/logo.png", AssetType::IMAGE, Asset_assets_images_logo_png::staticClass()},
        {"assets/images/star.png", AssetType::IMAGE, Asset_assets_images_star_png::staticClass()},
        {"assets/music/music-goes-here.txt", AssetType::TEXT, Asset_assets_music_music_goes_here_txt::staticClass()},
        {"assets/music/powerhouse.ogg", AssetType::MUSIC, Asset_assets_music_powerhouse_ogg::staticClass()},
        {"assets/sounds/sounds-go-here.txt", AssetType::TEXT, Asset_assets_sounds_sounds_go_here_txt::staticClass()},
        {"velder/sounds/beep.ogg", AssetType::SOUND, Asset_velder_sounds_beep_ogg::staticClass()},
        {"velder/sounds/velder.ogg", AssetType::SOUND, Asset_velder_sounds_velder_ogg::staticClass()},
        {"velder/fonts/nokiafc22.ttf", AssetType::FONT, Asset_velder_fonts_nokiafc22_ttf::staticClass()},
        {"velder/fonts/monsterrat.ttf", AssetType::FONT, Asset_velder_fonts_monsterrat_ttf::staticClass()},
        {"velder/images/ui/button.png", AssetType::IMAGE, Asset_velder_images_ui_button_png::staticClass()},
        {"velder/images/logo/default.png", AssetType::IMAGE, Asset_velder_images_logo_default_png::staticClass()},
    };
    for (const Row& row : rows) {
        className[row.id] = &row.cls;
        type[row.id] = row.type;
    }
}

template <class T>
Ref<T> DefaultAssetLibrary::create(const std::string& id) {
    auto found = className.find(id);
    if (found == className.end()) return nullptr;
    Ref<runtime::Object> made = found->second->create();
    Ref<T> typed = runtime::cast<T>(made);
    if (!typed) throw runtime::Error("Invalid Cast");
    return typed;
}

std::optional<std::string> DefaultAssetLibrary::pathOf(const std::string& id) const {
    auto found = path.find(id);
    if (found == path.end()) return std::nullopt;
    return found->second;
}

bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> wanted) {
    auto found = type.find(id);
    if (found == type.end()) return false;
    AssetType t = found->second;
    auto audio = [](AssetType k) { return k == AssetType::SOUND || k == AssetType::MUSIC; };
    if (!wanted || *wanted == t || *wanted == AssetType::BINARY) return true;
    if (audio(*wanted) && audio(t)) return true;
    return t == AssetType::BINARY && *wanted == AssetType::TEXT;
}

// Without a class an identifier falls back to its file path; with no path either there is
// nothing to load, and the answer is null.
Ref<platform::BitmapData> DefaultAssetLibrary::getBitmapData(const std::string& id) {
    if (auto made = create<platform::BitmapData>(id)) return made;
    auto file = pathOf(id);
    return file ? platform::BitmapData::load(*file) : nullptr;
}

Ref<platform::ByteArray> DefaultAssetLibrary::getBytes(const std::string& id) {
    if (auto made = create<platform::ByteArray>(id)) return made;
    auto file = pathOf(id);
    return file ? platform::ByteArray::readFile(*file) : nullptr;
}

Ref<platform::Font> DefaultAssetLibrary::getFont(const std::string& id) {
    auto found = className.find(id);
    if (found != className.end()) {
        platform::Font::registerFont(*found->second);
        return create<platform::Font>(id);
    }
    auto file = pathOf(id);
    return file ? runtime::make<platform::Font>(*file) : nullptr;
}

Ref<platform::Sound> DefaultAssetLibrary::getMusic(const std::string& id) {
    if (auto made = create<platform::Sound>(id)) return made;
    auto file = pathOf(id);
    return file ? runtime::make<platform::Sound>(runtime::make<platform::URLRequest>(*file), nullptr, true) : nullptr;
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) { return pathOf(id); }

Ref<platform::Sound> DefaultAssetLibrary::getSound(const std::string& id) {
    if (auto made = create<platform::Sound>(id)) return made;
    auto file = pathOf(id);
    if (!file) return nullptr;
    auto found = type.find(id);
    bool music = found != type.end() && found->second == AssetType::MUSIC;
    return runtime::make<platform::Sound>(runtime::make<platform::URLRequest>(*file), nullptr, music);
}

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> wanted) {
    std::vector<std::string> ids;
    for (const auto& [id, kind] : type)
        if (!wanted || exists(id, wanted)) ids.push_back(id);
    return ids;
}

RUNTIME_DEFINE_CLASS(DefaultAssetLibrary) {
    return runtime::ClassBuilder<Self>("DefaultAssetLibrary", &platform::AssetLibrary::staticClass())
        .constructor<>()
        .field(RT(className))
        .field(RT(path))
        .field(RT(type))
        .field(RT(lastModified))
        .method(RT(exists))
        .method(RT(getBitmapData))
        .method(RT(getBytes))
        .method(RT(getFont))
        .method(RT(getMusic))
        .method(RT(getPath))
        .method(RT(getSound))
        .method(RT(list));
}
