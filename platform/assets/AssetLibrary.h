#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class BitmapData;
class ByteArray;
class Font;
class Sound;

// A source of assets by identifier; the game plugs its own into Assets. The base serves
// nothing: every query answers "absent".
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
};

}  // namespace platform
