#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "runtime/ClassInfo.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"

namespace velder {

// The engine's graphics cache (VwG.bitmap): graphics by key, key making, removal with destroy,
// clearing at state switches and engine resets, and dumping and reloading of cached pixels.
class BitmapFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(BitmapFrontEnd)

    using Key = std::optional<std::string>;

    BitmapFrontEnd();

    int32_t get_maxTextureSize() const;
    runtime::Ref<VwFrame> get_whitePixel();

    // A graphic, a bitmap, or anything else taken as an asset identifier (null as "null"): null
    // for an identifier of no image; an image that does not decode raises, naming it.
    runtime::Ref<VwGraphic> add(const runtime::Dynamic& graphic, bool unique = false, const Key& key = std::nullopt);
    runtime::Ref<VwGraphic> get(const std::string& key) const;
    runtime::Ref<VwGraphic> addGraphic(const runtime::Ref<VwGraphic>& graphic);
    bool checkCache(const std::string& key) const;
    runtime::Ref<VwGraphic> create(int32_t width, int32_t height, VwColor color, bool unique = false,
                                   const Key& key = std::nullopt);

    std::string generateKey(const Key& systemKey, const Key& userKey, bool unique = false);
    std::string getUniqueKey(const Key& baseKey = std::nullopt);
    std::string getKeyForClass(const runtime::ClassInfo* source) const;
    std::string getKeyWithSpacesAndBorders(const std::string& key, const runtime::Ref<VwPoint>& frameSize = nullptr,
                                           const runtime::Ref<VwPoint>& frameSpacing = nullptr,
                                           const runtime::Ref<VwPoint>& frameBorder = nullptr,
                                           const runtime::Ref<VwRect>& region = nullptr) const;
    Key findKeyForBitmap(const runtime::Ref<platform::BitmapData>& bmd) const;

    // Drops the key from the cache and the platform's asset cache without destroying the graphic.
    void removeKey(const Key& key);
    void remove(const runtime::Ref<VwGraphic>& graphic);
    void removeByKey(const Key& key);
    void removeIfNoUse(const runtime::Ref<VwGraphic>& graphic);
    void clearCache();
    void clearUnused();
    void reset();
    void dumpCache();
    void undumpCache();
    void onContext();
    // Listener of the asset library's "change" event.
    void onAssetsReload(platform::Event& event);

    // The cache by name, as a record from key to graphic.
    runtime::Ref<runtime::Record> get_cacheRecord() const;

private:
    // Visits a snapshot of the keys, looking each graphic up again, so visits may remove entries.
    template <class F>
    void forEachGraphic(F visit);

    std::unordered_map<std::string, runtime::Ref<VwGraphic>> _cache;
    runtime::Ref<VwFrame> _whitePixel;  // made on first use (get_whitePixel)
    int32_t _lastUniqueKeyIndex = 0;
};

}  // namespace velder
