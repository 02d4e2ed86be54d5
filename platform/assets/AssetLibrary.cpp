/*
 * Gives the base asset library: every getter answers absent, and the rest is built on the getters,
 * so a subclass can serve assets by overriding those. The load operations pass the getter's result
 * to the handler at once, text goes through textOf, and the two decoded helpers turn a sound or
 * font that made nothing into a runtime::Error naming the kind and identifier.
 */
#include "platform/assets/AssetLibrary.h"

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"

namespace platform {

// Only the load operations are registered by name with the runtime.
RUNTIME_DEFINE_CLASS(AssetLibrary) {
    return runtime::ClassBuilder<Self>("platform.assets.AssetLibrary", &EventDispatcher::staticClass())
        .method(RT(loadBitmapData))
        .method(RT(loadBytes))
        .method(RT(loadFont))
        .method(RT(loadMusic))
        .method(RT(loadSound))
        .method(RT(loadText));
}

bool AssetLibrary::exists(const std::string&, std::optional<AssetType>) { return false; }
runtime::Ref<BitmapData> AssetLibrary::getBitmapData(const std::string&) { return nullptr; }
runtime::Ref<ByteArray> AssetLibrary::getBytes(const std::string&) { return nullptr; }
runtime::Ref<Font> AssetLibrary::getFont(const std::string&) { return nullptr; }
runtime::Ref<Sound> AssetLibrary::getMusic(const std::string&) { return nullptr; }
std::optional<std::string> AssetLibrary::getPath(const std::string&) { return std::nullopt; }
runtime::Ref<Sound> AssetLibrary::getSound(const std::string&) { return nullptr; }

// Rides on getBytes, so a subclass that serves bytes also serves text.
std::optional<std::string> AssetLibrary::getText(const std::string& id) { return textOf(getBytes(id)); }

std::optional<std::string> AssetLibrary::textOf(const runtime::Ref<ByteArray>& bytes) {
    if (!bytes) return std::nullopt;
    // Takes the full length, so zero bytes inside the data stay in the string.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->get_length());
}

namespace {
[[noreturn]] void undecodable(const std::string& kind, const std::string& id, const std::string& why) {
    throw runtime::Error("Could not decode " + kind + " \"" + id + "\": " + why);
}
}  // namespace

runtime::Ref<Sound> AssetLibrary::decoded(runtime::Ref<Sound> sound, const std::string& id, bool music) {
    // A sound with a non-empty load error raises, for example "Could not decode music "theme":
    // <its error>" when music is true.
    if (sound && !sound->loadError().empty()) undecodable(music ? "music" : "sound", id, sound->loadError());
    return sound;
}

runtime::Ref<Font> AssetLibrary::decoded(runtime::Ref<Font> font, const std::string& id) {
    // A font is known by the family its file names: a file without one is no font.
    if (font && font->fontName.empty()) undecodable("font", id, "Not a font");
    return font;
}

// The base counts everything as local and lists nothing.
bool AssetLibrary::isLocal(const std::string&, std::optional<AssetType>) { return true; }
std::vector<std::string> AssetLibrary::list(std::optional<AssetType>) { return {}; }

namespace {
template <class T>
void handOver(const runtime::Function<void(T)>& handler, T value) {
    // A null handler drops the asset; the getter still runs, so its errors still raise.
    if (handler) handler(std::move(value));
}
}  // namespace

void AssetLibrary::loadBitmapData(const std::string& id, runtime::Function<void(runtime::Ref<BitmapData>)> handler) {
    handOver(handler, getBitmapData(id));
}
void AssetLibrary::loadBytes(const std::string& id, runtime::Function<void(runtime::Ref<ByteArray>)> handler) {
    handOver(handler, getBytes(id));
}
void AssetLibrary::loadFont(const std::string& id, runtime::Function<void(runtime::Ref<Font>)> handler) {
    handOver(handler, getFont(id));
}
void AssetLibrary::loadMusic(const std::string& id, runtime::Function<void(runtime::Ref<Sound>)> handler) {
    handOver(handler, getMusic(id));
}
void AssetLibrary::loadSound(const std::string& id, runtime::Function<void(runtime::Ref<Sound>)> handler) {
    handOver(handler, getSound(id));
}

void AssetLibrary::loadText(const std::string& id, runtime::Function<void(std::optional<std::string>)> handler) {
    // Without a handler there is nothing to convert for.
    if (!handler) return loadBytes(id, nullptr);
    // The handler is copied into the lambda, so it stays valid if an override of loadBytes answers
    // after this call returns.
    loadBytes(id, [handler](runtime::Ref<ByteArray> bytes) { handler(textOf(bytes)); });
}

}  // namespace platform
