#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"
#include "platform/display/BitmapData.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Function.h"

namespace platform {

// A source of assets by identifier; the game plugs its own into Assets. The base serves
// nothing: every query answers "absent". The libraries of the platform and the game give null for
// an identifier that holds no asset of the kind asked for, and raise runtime::Error for a file that
// does not decode, naming it: "Could not decode sound "sounds/hit.wav": Sound data is damaged or
// not Ogg Vorbis or WAV". The load operations hand their asset (null when there is none) to the
// handler; the base does so at once, on the caller's thread, with its getter.
class AssetLibrary : public EventDispatcher {
public:
    RUNTIME_CLASS(AssetLibrary)

    virtual bool exists(const std::string& id, std::optional<AssetType> type);
    virtual runtime::Ref<BitmapData> getBitmapData(const std::string& id);
    virtual runtime::Ref<ByteArray> getBytes(const std::string& id);
    virtual runtime::Ref<Font> getFont(const std::string& id);
    virtual runtime::Ref<Sound> getMusic(const std::string& id);
    virtual std::optional<std::string> getPath(const std::string& id);
    virtual runtime::Ref<Sound> getSound(const std::string& id);
    // The bytes of getBytes read as UTF-8 text; null when there are none.
    virtual std::optional<std::string> getText(const std::string& id);
    virtual bool isLocal(const std::string& id, std::optional<AssetType> type);
    virtual std::vector<std::string> list(std::optional<AssetType> type);

    virtual void loadBitmapData(const std::string& id, runtime::Function<void(runtime::Ref<BitmapData>)> handler);
    virtual void loadBytes(const std::string& id, runtime::Function<void(runtime::Ref<ByteArray>)> handler);
    virtual void loadFont(const std::string& id, runtime::Function<void(runtime::Ref<Font>)> handler);
    virtual void loadMusic(const std::string& id, runtime::Function<void(runtime::Ref<Sound>)> handler);
    virtual void loadSound(const std::string& id, runtime::Function<void(runtime::Ref<Sound>)> handler);
    // A loadBytes whose bytes reach the handler as UTF-8 text (absent without bytes).
    virtual void loadText(const std::string& id, runtime::Function<void(std::optional<std::string>)> handler);

protected:
    // The bytes as UTF-8 text over their whole length; absent for null.
    static std::optional<std::string> textOf(const runtime::Ref<ByteArray>& bytes);
    // The sound (or music) or font just made for an identifier, passed on when it decoded; one
    // that holds nothing raises "Could not decode <kind> "<id>": <why>". Null stays null.
    static runtime::Ref<Sound> decoded(runtime::Ref<Sound> sound, const std::string& id, bool music);
    static runtime::Ref<Font> decoded(runtime::Ref<Font> font, const std::string& id);
};

}  // namespace platform
