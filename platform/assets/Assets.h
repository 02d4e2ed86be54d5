#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

namespace platform {

// What Assets keeps of what it handed out, by identifier. Switched off, nothing is kept.
struct AssetCache {
    bool enabled = true;
    std::map<std::string, runtime::Ref<BitmapData>> bitmapData;
    std::map<std::string, runtime::Ref<Font>> font;
    std::map<std::string, runtime::Ref<Sound>> sound;  // sounds and music
    void clear();
};

// The registry of asset libraries by name. An identifier "name:id" asks the library `name`
// when one is registered under it; any other identifier asks the game's library "default" and,
// for what that one does not hold, the engine's own library, which serves the engine's embedded
// fonts, sounds and images ("velder/sounds/beep.ogg") whatever library a game brings.
// Missing assets give null (or false, or an empty list); nothing is raised for them, but a get
// for an identifier that holds nothing of the kind asked for says so on the trace output, once
// per identifier and kind until the libraries change. exists() is the quiet way to ask.
// A file that does not decode raises the library's runtime::Error, which names it ("Could not
// decode image "images/player.png": Not a PNG file"), except a sound or music: a game plays on
// without it as without a missing one, so the get gives null and says the error once on the
// trace output ("Warning: Could not decode sound "sounds/hit.wav": ...").
class Assets {
public:
    // On the first call, registers an instance of the application's class "DefaultAssetLibrary"
    // (created by name) as the library "default", or says on the trace output that there is none
    // and only the engine's own assets are served; later calls do nothing. Nothing is made when a
    // "default" library is registered already.
    static void initialize();

    // Registers (or, with null, removes) a library; listeners hear "change", and hear it again
    // whenever the library dispatches its own "change".
    static void registerLibrary(const std::string& name, const runtime::Ref<AssetLibrary>& library);
    static runtime::Ref<AssetLibrary> getLibrary(const std::string& name);

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    // A shared, cached bitmap when useCache (modify a clone); a fresh one otherwise.
    static runtime::Ref<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static runtime::Ref<ByteArray> getBytes(const std::string& id);
    static runtime::Ref<Font> getFont(const std::string& id, bool useCache = true);
    static std::optional<std::string> getText(const std::string& id);
    // Sounds and music answer for each other; both share the sound cache.
    static runtime::Ref<Sound> getSound(const std::string& id, bool useCache = true);
    static runtime::Ref<Sound> getMusic(const std::string& id, bool useCache = true);
    static std::optional<std::string> getPath(const std::string& id);
    static bool isLocal(const std::string& id, std::optional<AssetType> type = std::nullopt);
    // Every identifier of every library (prefixed with "name:" outside "default") of that type,
    // the engine's own among them.
    static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);

    static AssetCache& cache();
    static void removeBitmapData(const std::string& id);
    static void removeSound(const std::string& id);

    // The "change" event.
    static EventDispatcher& dispatcher();
    static void addEventListener(const std::string& type, const EventListener& listener);
    static void removeEventListener(const std::string& type, const EventListener& listener);
};

}  // namespace platform
