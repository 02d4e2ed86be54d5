#include "platform/assets/Assets.h"

#include <set>
#include <utility>

#include "platform/assets/EmbeddedAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

constexpr const char* kDefault = "default";
constexpr const char* kGameLibraryClass = "DefaultAssetLibrary";

// The folders of the engine's own assets, embedded with it. The engine's class images are made
// by their classes, never asked for by identifier, so they are not among them.
std::vector<std::string> engineFolders() {
    return {"velder/fonts/", "velder/images/logo/", "velder/images/ui/", "velder/sounds/"};
}

struct State {
    std::map<std::string, runtime::Ref<AssetLibrary>> libraries;
    std::map<std::string, EventListener> forwarders;  // per library name
    runtime::Ref<AssetLibrary> engine = runtime::make<EmbeddedAssetLibrary>(engineFolders());
    AssetCache cache;
    runtime::Ref<EventDispatcher> dispatcher = runtime::make<EventDispatcher>();
    std::set<std::string> reported;  // the warnings given about assets that could not be had
    bool initialized = false;
};

State& state() {
    static State s;
    return s;
}

// The library that holds an identifier as that type, and the identifier within it; no library when
// none does. "name:id" is held by the library `name` alone; any other identifier by the game's
// library "default" or, failing that, by the engine's own.
std::pair<AssetLibrary*, std::string> holder(const std::string& id, std::optional<AssetType> type) {
    State& s = state();
    if (size_t colon = id.find(':'); colon != std::string::npos) {
        if (auto it = s.libraries.find(id.substr(0, colon)); it != s.libraries.end()) {
            std::string symbol = id.substr(colon + 1);
            return {it->second->exists(symbol, type) ? it->second.get() : nullptr, std::move(symbol)};
        }
    }
    if (auto it = s.libraries.find(kDefault); it != s.libraries.end() && it->second->exists(id, type))
        return {it->second.get(), id};
    return {s.engine->exists(id, type) ? s.engine.get() : nullptr, id};
}

// What a get asks for: the type, the kind's name in a warning, the operation that asks, and
// whether the library's error in making one (a file that does not decode) counts as a missing
// asset instead of raising.
struct Wanted {
    AssetType type;
    const char* kind;
    const char* operation;
    bool errorIsMissing = false;
};
constexpr Wanted IMAGE{AssetType::IMAGE, "image", "getBitmapData"};
constexpr Wanted BYTES{AssetType::BINARY, "bytes", "getBytes"};
constexpr Wanted FONT{AssetType::FONT, "font", "getFont"};
constexpr Wanted TEXT{AssetType::TEXT, "text", "getText"};
// A game plays on without a sound, as it does without a missing one.
constexpr Wanted SOUND{AssetType::SOUND, "sound", "getSound", true};
constexpr Wanted MUSIC{AssetType::MUSIC, "music", "getMusic", true};

// Says once, until the libraries change, that an asset could not be had: a misspelt identifier or
// a damaged file would otherwise show only as a blank or a silence.
void warnOnce(const std::string& warning, const Wanted& wanted) {
    if (state().reported.insert(warning).second) runtime::trace(warning, {"Assets", wanted.operation});
}

// The holder of what a get asks for; a get that finds none says so.
std::pair<AssetLibrary*, std::string> holderOrReport(const std::string& id, const Wanted& wanted) {
    auto found = holder(id, wanted.type);
    if (!found.first)
        warnOnce("Warning: no " + std::string(wanted.kind) + " asset \"" + id + "\" in any asset library", wanted);
    return found;
}

// A get through the cache: a kept asset when caching, else the holder's, kept for next time.
template <class T>
runtime::Ref<T> cachedGet(std::map<std::string, runtime::Ref<T>>& kept, const std::string& id, bool useCache,
                          const Wanted& wanted, runtime::Ref<T> (AssetLibrary::*get)(const std::string&)) {
    const bool caching = useCache && state().cache.enabled;
    if (caching)
        if (auto it = kept.find(id); it != kept.end()) return it->second;
    auto [library, symbol] = holderOrReport(id, wanted);
    if (!library) return nullptr;
    runtime::Ref<T> asset;
    try {
        asset = (library->*get)(symbol);
    } catch (const runtime::Error& e) {
        if (!wanted.errorIsMissing) throw;
        warnOnce("Warning: " + std::string(e.message()), wanted);
        return nullptr;
    }
    if (asset && caching) kept[id] = asset;
    return asset;
}

// Whatever a library holds may have changed: a missing asset is worth a word again.
void announceChange() {
    state().reported.clear();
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
    const runtime::ClassInfo* cls = runtime::ClassInfo::find(kGameLibraryClass);
    if (auto library = cls ? runtime::cast<AssetLibrary>(cls->create()) : nullptr) {
        registerLibrary(kDefault, library);
        return;
    }
    const std::string why = cls ? std::string("the class ") + kGameLibraryClass + " is not an asset library"
                                : std::string("no class is named ") + kGameLibraryClass;
    runtime::trace("Warning: no asset library: " + why + ", so only the engine's own assets are served",
                   {"Assets", "initialize"});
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

bool Assets::exists(const std::string& id, std::optional<AssetType> type) { return holder(id, type).first; }

runtime::Ref<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    return cachedGet(state().cache.bitmapData, id, useCache, IMAGE, &AssetLibrary::getBitmapData);
}

runtime::Ref<ByteArray> Assets::getBytes(const std::string& id) {
    auto [library, symbol] = holderOrReport(id, BYTES);
    return library ? library->getBytes(symbol) : nullptr;
}

runtime::Ref<Font> Assets::getFont(const std::string& id, bool useCache) {
    return cachedGet(state().cache.font, id, useCache, FONT, &AssetLibrary::getFont);
}

// Sounds and music share one cache.
runtime::Ref<Sound> Assets::getSound(const std::string& id, bool useCache) {
    return cachedGet(state().cache.sound, id, useCache, SOUND, &AssetLibrary::getSound);
}

runtime::Ref<Sound> Assets::getMusic(const std::string& id, bool useCache) {
    return cachedGet(state().cache.sound, id, useCache, MUSIC, &AssetLibrary::getMusic);
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [library, symbol] = holderOrReport(id, TEXT);
    if (!library) return std::nullopt;
    return library->getText(symbol);
}

std::optional<std::string> Assets::getPath(const std::string& id) {
    auto [library, symbol] = holder(id, std::nullopt);
    if (!library) return std::nullopt;
    return library->getPath(symbol);
}

bool Assets::isLocal(const std::string& id, std::optional<AssetType> type) {
    auto [library, symbol] = holder(id, type);
    return library && library->isLocal(symbol, type);
}

std::vector<std::string> Assets::list(std::optional<AssetType> type) {
    State& s = state();
    std::vector<std::string> ids;
    for (const auto& [name, library] : s.libraries)
        for (const std::string& id : library->list(type)) ids.push_back(name == kDefault ? id : name + ":" + id);
    // The engine's own, but for those the game's library holds and has listed already.
    for (const std::string& id : s.engine->list(type))
        if (holder(id, type).first == s.engine.get()) ids.push_back(id);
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
