#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "runtime/ClassInfo.h"
#include "velder/graphics/frames/VwFrameCollectionType.h"
#include "velder/math/VwPoint.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwColor.h"

namespace velder {

class VwFrame;
class VwFramesCollection;
class VwImageFrame;

// One bitmap with everything the engine keeps about it: its cache key, where its pixels came
// from (so they can be rebuilt), persistence, its users, its frame collections and tile sheet.
// The static creation functions make every graphic and reuse the one cached under the key.
class VwGraphic : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwGraphic)

    using Collections = std::vector<runtime::Ref<VwFramesCollection>>;
    using Key = std::optional<std::string>;

    // The persist value of graphics made without one (every graphic the creation functions make).
    static bool defaultPersist;

    VwGraphic(const Key& key = std::nullopt, const runtime::Ref<platform::BitmapData>& bitmap = nullptr,
              std::optional<bool> persist = std::nullopt);

    static runtime::Ref<VwGraphic> fromAssetKey(const std::string& source, bool unique = false,
                                                const Key& key = std::nullopt, bool cache = true);
    static runtime::Ref<VwGraphic> fromClass(const runtime::ClassInfo* source, bool unique = false,
                                             const Key& key = std::nullopt, bool cache = true);
    static runtime::Ref<VwGraphic> fromBitmapData(const runtime::Ref<platform::BitmapData>& source, bool unique = false,
                                                  const Key& key = std::nullopt, bool cache = true);
    static runtime::Ref<VwGraphic> fromFrame(const runtime::Ref<VwFrame>& source, bool unique = false,
                                             const Key& key = std::nullopt, bool cache = true);
    static runtime::Ref<VwGraphic> fromFrames(const runtime::Ref<VwFramesCollection>& source, bool unique = false,
                                              const Key& key = std::nullopt);
    static runtime::Ref<VwGraphic> fromGraphic(const runtime::Ref<VwGraphic>& source, bool unique = false,
                                               const Key& key = std::nullopt);
    static runtime::Ref<VwGraphic> fromRectangle(int32_t width, int32_t height, VwColor color, bool unique = false,
                                                 const Key& key = std::nullopt);
    static runtime::Ref<VwGraphic> createGraphic(const runtime::Ref<platform::BitmapData>& bitmap, const Key& key,
                                                 bool unique = false, bool cache = true);
    static runtime::Ref<platform::BitmapData> getBitmap(const runtime::Ref<platform::BitmapData>& bitmap,
                                                        bool unique = false);

    Key key;
    const runtime::Ref<platform::BitmapData>& bitmap() const { return bitmap_; }
    int32_t width = 0;
    int32_t height = 0;
    Key assetsKey;
    const runtime::ClassInfo* assetsClass = nullptr;
    bool persist = false;
    bool isDumped = false;
    // Collections registered with this graphic, by kind; the kinds in the order their lists were made.
    std::unordered_map<const VwFrameCollectionType*, Collections> frameCollections;
    std::vector<runtime::Ref<VwFrameCollectionType>> frameCollectionTypes;
    bool unique = false;

    int32_t get_useCount() const { return _useCount; }
    // At zero or below, a graphic that is not persistent and may go on no use leaves the cache and is destroyed.
    int32_t set_useCount(int32_t value);
    bool get_destroyOnNoUse() const { return _destroyOnNoUse; }
    bool set_destroyOnNoUse(bool value);
    bool get_canBeDumped() const { return assetsClass != nullptr || assetsKey.has_value(); }
    runtime::Ref<platform::Tilesheet> get_tilesheet();
    runtime::Ref<VwImageFrame> get_imageFrame();
    runtime::Ref<VwFramesCollection> get_atlasFrames();
    // A null bitmap is ignored.
    runtime::Ref<platform::BitmapData> set_bitmap(const runtime::Ref<platform::BitmapData>& value);

    void dump();
    void undump();
    void onContext();
    void onAssetsReload();
    runtime::Ref<platform::BitmapData> getBitmapFromSystem() const;

    // A new frame of this graphic with an empty source rectangle and the given source size.
    runtime::Ref<VwFrame> getEmptyFrame(const runtime::Ref<VwPoint>& size);
    void addFrameCollection(const runtime::Ref<VwFramesCollection>& collection);
    Collections& getFramesCollections(const runtime::Ref<VwFrameCollectionType>& type);

    void destroy() override;

    // The collections by name: a record from each kind's text to its list.
    runtime::Ref<runtime::Record> get_frameCollections() const;

private:
    bool destroyed_ = false;
    // Made on first use (get_imageFrame, get_tilesheet).
    runtime::Ref<VwImageFrame> _imageFrame;
    runtime::Ref<platform::Tilesheet> _tilesheet;
    int32_t _useCount = 0;
    bool _destroyOnNoUse = true;

protected:
    runtime::Ref<platform::BitmapData> bitmap_;
};

}  // namespace velder

// Callers of the frame getters destroy the references they get; frames keep their graphic, so their
// headers come after the class.
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwFramesCollection.h"
