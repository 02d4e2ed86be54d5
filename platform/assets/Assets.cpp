#include "platform/assets/Assets.h"

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace platform {
namespace {

constexpr const char* kDefault = "default";

struct State {
    std::map<std::string, runtime::Ref<AssetLibrary>> libraries;
    std::map<std::string, EventListener> forwarders;  // per library name
    AssetCache cache;
    runtime::Ref<EventDispatcher> dispatcher = runtime::make<EventDispatcher>();
    bool initialized = false;
};

State& state() {
    static State s;
    return s;
}

// The library that answers for an identifier, and the identifier within it.
std::pair<AssetLibrary*, std::string> resolve(const std::string& id) {
    auto& libs = state().libraries;
    if (size_t colon = id.find(':'); colon != std::string::npos) {
        if (auto it = libs.find(id.substr(0, colon)); it != libs.end()) return {it->second.get(), id.substr(colon + 1)};
    }
    auto it = libs.find(kDefault);
    return {it != libs.end() ? it->second.get() : nullptr, id};
}

void announceChange() {
    Event change(Event::CHANGE);
    state().dispatcher->dispatchEvent(change);
}

}  // namespace

void AssetCache::clear() {
    bitmapData.clear();
    font.clear();
    sound.clear();
}

void Assets::initialize() {
    State& s = state();
    if (s.initialized) return;
    s.initialized = true;
    if (s.libraries.count(kDefault)) return;
    if (const runtime::ClassInfo* cls = runtime::ClassInfo::find("DefaultAssetLibrary"))
        if (auto library = runtime::cast<AssetLibrary>(cls->create())) registerLibrary(kDefault, library);
}

void Assets::registerLibrary(const std::string& name, const runtime::Ref<AssetLibrary>& library) {
    State& s = state();
    if (auto it = s.libraries.find(name); it != s.libraries.end()) {
        it->second->removeEventListener(Event::CHANGE, s.forwarders[name]);
        s.libraries.erase(it);
        s.forwarders.erase(name);
    }
    if (library) {
        EventListener forward([](Event&) { announceChange(); });
        library->addEventListener(Event::CHANGE, forward);
        s.libraries[name] = library;
        s.forwarders[name] = forward;
    }
    announceChange();
}

runtime::Ref<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto& libs = state().libraries;
    auto it = libs.find(name);
    return it != libs.end() ? it->second : nullptr;
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    auto [library, symbol] = resolve(id);
    return library && library->exists(symbol, type);
}

runtime::Ref<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    AssetCache& c = state().cache;
    if (useCache && c.enabled)
        if (auto it = c.bitmapData.find(id); it != c.bitmapData.end()) return it->second;
    auto [library, symbol] = resolve(id);
    if (!library || !library->exists(symbol, AssetType::IMAGE)) return nullptr;
    runtime::Ref<BitmapData> bitmap = library->getBitmapData(symbol);
    if (bitmap && useCache && c.enabled) c.bitmapData[id] = bitmap;
    return bitmap;
}

runtime::Ref<ByteArray> Assets::getBytes(const std::string& id) {
    auto [library, symbol] = resolve(id);
    if (!library || !library->exists(symbol, AssetType::BINARY)) return nullptr;
    return library->getBytes(symbol);
}

runtime::Ref<Font> Assets::getFont(const std::string& id, bool useCache) {
    AssetCache& c = state().cache;
    if (useCache && c.enabled)
        if (auto it = c.font.find(id); it != c.font.end()) return it->second;
    auto [library, symbol] = resolve(id);
    if (!library || !library->exists(symbol, AssetType::FONT)) return nullptr;
    runtime::Ref<Font> font = library->getFont(symbol);
    if (font && useCache && c.enabled) c.font[id] = font;
    return font;
}

namespace {

runtime::Ref<Sound> cachedSound(const std::string& id, bool useCache, AssetType type,
                                runtime::Ref<Sound> (AssetLibrary::*get)(const std::string&)) {
    AssetCache& c = state().cache;
    if (useCache && c.enabled)
        if (auto it = c.sound.find(id); it != c.sound.end()) return it->second;
    auto [library, symbol] = resolve(id);
    if (!library || !library->exists(symbol, type)) return nullptr;
    runtime::Ref<Sound> sound = (library->*get)(symbol);
    if (sound && useCache && c.enabled) c.sound[id] = sound;
    return sound;
}

}  // namespace

runtime::Ref<Sound> Assets::getSound(const std::string& id, bool useCache) {
    return cachedSound(id, useCache, AssetType::SOUND, &AssetLibrary::getSound);
}

runtime::Ref<Sound> Assets::getMusic(const std::string& id, bool useCache) {
    return cachedSound(id, useCache, AssetType::MUSIC, &AssetLibrary::getMusic);
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [library, symbol] = resolve(id);
    if (!library || !library->exists(symbol, AssetType::TEXT)) return std::nullopt;
    return library->getText(symbol);
}

std::optional<std::string> Assets::getPath(const std::string& id) {
    auto [library, symbol] = resolve(id);
    if (!library || !library->exists(symbol, std::nullopt)) return std::nullopt;
    return library->getPath(symbol);
}

bool Assets::isLocal(const std::string& id, std::optional<AssetType> type) {
    auto [library, symbol] = resolve(id);
    return library && library->isLocal(symbol, type);
}

std::vector<std::string> Assets::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    for (const auto& [name, library] : state().libraries)
        for (const std::string& id : library->list(type)) ids.push_back(name == kDefault ? id : name + ":" + id);
    return ids;
}

AssetCache& Assets::cache() { return state().cache; }

void Assets::removeBitmapData(const std::string& id) { state().cache.bitmapData.erase(id); }

void Assets::removeSound(const std::string& id) { state().cache.sound.erase(id); }

EventDispatcher& Assets::dispatcher() { return *state().dispatcher; }

void Assets::addEventListener(const std::string& type, const EventListener& listener) {
    dispatcher().addEventListener(type, listener);
}

void Assets::removeEventListener(const std::string& type, const EventListener& listener) {
    dispatcher().removeEventListener(type, listener);
}

}  // namespace platform
