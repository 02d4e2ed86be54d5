/*
 * Keeps the engine's graphics in one map from key string to graphic and builds the keys they are
 * stored under. Graphics come in through add or create, which hand off to VwGraphic factories, and
 * addGraphic stores them. Removal drops a key from both this map and the platform's asset cache,
 * then destroys the graphic. The clear, dump and context methods all walk the map through
 * forEachGraphic. A graphic marked persist survives clearCache, clearUnused and removeIfNoUse, but
 * not reset.
 */
#include "velder/graphics/BitmapFrontEnd.h"

#include "platform/assets/Assets.h"
#include "runtime/Number.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using platform::BitmapData;
using runtime::make;
using runtime::Ref;

BitmapFrontEnd::BitmapFrontEnd() { reset(); }

template <class F>
void BitmapFrontEnd::forEachGraphic(F visit) {
    std::vector<std::string> keys;
    keys.reserve(_cache.size());
    for (const auto& entry : _cache) keys.push_back(entry.first);
    for (const auto& key : keys) {
        // Entries erased by an earlier visit, or holding null, are skipped at lookup.
        auto it = _cache.find(key);
        if (it != _cache.end() && it->second) visit(key, it->second);
    }
}

int32_t BitmapFrontEnd::get_maxTextureSize() const {
    // The size a graphics driver reports; the software renderer has no driver to ask.
    return 0;
}

Ref<VwFrame> BitmapFrontEnd::get_whitePixel() {
    if (!_whitePixel) {
        // A 10 by 10 bitmap filled with 0xFFFFFFFF, under a unique key based on "whitePixels";
        // persist keeps it through every clear except reset.
        auto graphic = add(runtime::Dynamic(make<BitmapData>(10, 10, true, 0xFFFFFFFF)), true, "whitePixels");
        graphic->persist = true;
        _whitePixel = graphic->get_imageFrame()->get_frame();
    }
    return _whitePixel;
}

Ref<VwGraphic> BitmapFrontEnd::add(const runtime::Dynamic& graphic, bool unique, const Key& key) {
    // The order matters: a graphic is reused, a bitmap is wrapped, and anything else is turned
    // into a string and loaded as an asset.
    if (auto g = graphic.as<VwGraphic>()) return VwGraphic::fromGraphic(g, unique, key);
    if (auto bitmap = graphic.as<BitmapData>()) return VwGraphic::fromBitmapData(bitmap, unique, key);
    return VwGraphic::fromAssetKey(graphic.toString(), unique, key);
}

Ref<VwGraphic> BitmapFrontEnd::get(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : it->second;
}

Ref<VwGraphic> BitmapFrontEnd::addGraphic(const Ref<VwGraphic>& graphic) {
    // A graphic with no key is stored under the string "null", so two keyless graphics replace
    // each other.
    _cache[graphic->key.value_or("null")] = graphic;
    return graphic;
}

bool BitmapFrontEnd::checkCache(const std::string& key) const { return get(key) != nullptr; }

Ref<VwGraphic> BitmapFrontEnd::create(int32_t width, int32_t height, VwColor color, bool unique, const Key& key) {
    return VwGraphic::fromRectangle(width, height, color, unique, key);
}

// Example: systemKey "tiles", no userKey and unique false give "tiles"; with unique true, or with
// neither key, getUniqueKey picks the name.
std::string BitmapFrontEnd::generateKey(const Key& systemKey, const Key& userKey, bool unique) {
    Key key = userKey ? userKey : systemKey;
    if (unique || !key) return getUniqueKey(key);
    return *key;
}

// Example: with base "hero" cached and the counter at 3, it tries "hero4", then "hero5", until one
// is free. The counter is shared by all bases and reset does not clear it, so numbers skip.
std::string BitmapFrontEnd::getUniqueKey(const Key& baseKey) {
    // No base key means the base "pixels".
    std::string base = baseKey.value_or("pixels");
    if (!checkCache(base)) return base;
    std::string candidate;
    do {
        _lastUniqueKeyIndex = runtime::wrapAdd(_lastUniqueKeyIndex, 1);
        candidate = base + std::to_string(_lastUniqueKeyIndex);
    } while (checkCache(candidate));
    return candidate;
}

// Class keys are the class's registered name, so every graphic from one class shares a key.
std::string BitmapFrontEnd::getKeyForClass(const runtime::ClassInfo* source) const {
    return source ? source->name() : "null";
}

std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& key, const Ref<VwPoint>& frameSize,
                                                       const Ref<VwPoint>& frameSpacing,
                                                       const Ref<VwPoint>& frameBorder,
                                                       const Ref<VwRect>& region) const {
    using runtime::formatFloat;
    // Segments follow in a fixed order (region, frame size, spacing, border), each only when
    // given. For example, key "hero" with only a frame size gives "hero_FrameSize:" followed by
    // its x and y joined by "_".
    std::string result = key;
    if (region)
        result += "_Region:" + formatFloat(region->x) + "_" + formatFloat(region->y) + "_" +
                  formatFloat(region->width) + "_" + formatFloat(region->height);
    auto pair = [&](const char* label, const Ref<VwPoint>& p) {
        if (p) result += label + formatFloat(p->x()) + "_" + formatFloat(p->y());
    };
    pair("_FrameSize:", frameSize);
    pair("_Spaces:", frameSpacing);
    pair("_Border:", frameBorder);
    return result;
}

// Returns the first match found; when several keys hold one bitmap, which one comes back follows
// the map's unordered iteration.
BitmapFrontEnd::Key BitmapFrontEnd::findKeyForBitmap(const Ref<BitmapData>& bmd) const {
    for (const auto& [key, graphic] : _cache)
        if (graphic && graphic->bitmap() == bmd) return key;
    return std::nullopt;
}

void BitmapFrontEnd::removeKey(const Key& key) {
    if (!key) return;
    platform::Assets::removeBitmapData(*key);
    _cache.erase(*key);
}

void BitmapFrontEnd::remove(const Ref<VwGraphic>& graphic) {
    if (!graphic) return;
    // A graphic without a key is destroyed but leaves the map untouched.
    if (graphic->key) removeKey(graphic->key);
    graphic->destroy();
}

void BitmapFrontEnd::removeByKey(const Key& key) {
    if (!key) return;
    // The graphic is fetched before its key is dropped, since get cannot find it afterwards.
    Ref<VwGraphic> graphic = get(*key);
    removeKey(key);
    if (graphic) graphic->destroy();
}

void BitmapFrontEnd::removeIfNoUse(const Ref<VwGraphic>& graphic) {
    // All three must hold: non-null, no users, and not persistent.
    if (graphic && graphic->get_useCount() == 0 && !graphic->persist) remove(graphic);
}

void BitmapFrontEnd::clearCache() {
    forEachGraphic([&](const std::string& key, Ref<VwGraphic> graphic) {
        // Unlike clearUnused, this ignores destroyOnNoUse, so every unused, non-persistent graphic
        // goes.
        if (graphic->persist || graphic->get_useCount() > 0) return;
        removeKey(key);
        graphic->destroy();
    });
}

void BitmapFrontEnd::clearUnused() {
    forEachGraphic([&](const std::string& key, const Ref<VwGraphic>& graphic) {
        // A use count below zero also counts as unused here.
        if (graphic->get_useCount() <= 0 && !graphic->persist && graphic->get_destroyOnNoUse()) removeByKey(key);
    });
}

void BitmapFrontEnd::reset() {
    forEachGraphic([&](const std::string& key, Ref<VwGraphic> graphic) {
        // Persistent and in-use graphics go too.
        removeKey(key);
        graphic->destroy();
    });
    // The white pixel's graphic went with the rest; the next read makes a new one.
    _whitePixel = nullptr;
}

void BitmapFrontEnd::dumpCache() {
    forEachGraphic([](const std::string&, const Ref<VwGraphic>& graphic) {
        // Only graphics that report they can be dumped are dumped; undumpCache and onContext act
        // only on those with isDumped set.
        if (graphic->get_canBeDumped()) graphic->dump();
    });
}

void BitmapFrontEnd::undumpCache() {
    forEachGraphic([](const std::string&, const Ref<VwGraphic>& graphic) {
        if (graphic->isDumped) graphic->undump();
    });
}

void BitmapFrontEnd::onContext() {
    forEachGraphic([](const std::string&, const Ref<VwGraphic>& graphic) {
        if (graphic->isDumped) graphic->onContext();
    });
}

// The event itself is not read.
void BitmapFrontEnd::onAssetsReload(platform::Event&) {
    forEachGraphic([](const std::string&, const Ref<VwGraphic>& graphic) {
        if (graphic->get_canBeDumped()) graphic->onAssetsReload();
    });
}

// Builds a fresh record on each call, so changes to the record do not reach the cache.
Ref<runtime::Record> BitmapFrontEnd::get_cacheRecord() const {
    auto record = make<runtime::Record>();
    for (const auto& [key, graphic] : _cache) record->set(key, runtime::Dynamic(graphic));
    return record;
}

// "_cache" is exposed read-only through get_cacheRecord.
RUNTIME_DEFINE_CLASS(BitmapFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.BitmapFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .accessors(RT_GETTER(maxTextureSize))
        .accessors(RT_GETTER(whitePixel))
        .readOnly("_cache", &Self::get_cacheRecord)
        .field(RT(_whitePixel))
        .field(RT(_lastUniqueKeyIndex))
        .method(RT(add))
        .method(RT(get))
        .method(RT(addGraphic))
        .method(RT(checkCache))
        .method(RT(create))
        .method(RT(generateKey))
        .method(RT(getUniqueKey))
        .method(RT(getKeyWithSpacesAndBorders))
        .method(RT(findKeyForBitmap))
        .method(RT(removeKey))
        .method(RT(remove))
        .method(RT(removeByKey))
        .method(RT(removeIfNoUse))
        .method(RT(clearCache))
        .method(RT(clearUnused))
        .method(RT(reset))
        .method(RT(dumpCache))
        .method(RT(undumpCache))
        .method(RT(onContext));
}

}  // namespace velder
