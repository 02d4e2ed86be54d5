/*
 * Wraps a bitmap as a graphic that can be shared through the global bitmap cache reached via
 * VwG::bitmap. The from* factories build a key with generateKey and return the cached graphic when
 * one exists; otherwise they create and register one through createGraphic. A graphic remembers
 * the asset key or class its pixels came from, so that undump, onContext and onAssetsReload can
 * reload them after dumpBits has released them under tile rendering. A use count and
 * destroyOnNoUse remove the graphic from the cache unless it is persistent. Frame collections are
 * grouped per type in first-use order, and destroy tears them down once.
 */
#include "velder/graphics/VwGraphic.h"

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwAssets.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwFramesCollection.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using platform::BitmapData;
using runtime::make;
using runtime::Ref;

// Used whenever the constructor gets no persist value. Persistent graphics are never removed by
// the use-count or destroyOnNoUse setters.
bool VwGraphic::defaultPersist = false;

namespace {

// VwG::bitmap must be set before any caching factory or use-count change runs.
BitmapFrontEnd& cache() { return *VwG::bitmap; }

}  // namespace

VwGraphic::VwGraphic(const Key& key, const Ref<BitmapData>& bitmap, std::optional<bool> persist)
    : key(key), persist(persist.value_or(defaultPersist)) {
    // A null bitmap leaves the bitmap, width and height untouched, because set_bitmap ignores
    // null.
    set_bitmap(bitmap);
}

// Creation.

Ref<BitmapData> VwGraphic::getBitmap(const Ref<BitmapData>& bitmap, bool unique) {
    // A unique graphic gets its own copy, so changing its pixels does not affect other users of
    // the source bitmap.
    return unique && bitmap ? bitmap->clone() : bitmap;
}

Ref<VwGraphic> VwGraphic::createGraphic(const Ref<BitmapData>& bitmap, const Key& key, bool unique, bool cache) {
    Ref<BitmapData> pixels = getBitmap(bitmap, unique);
    // An uncached graphic has no key and does not record unique.
    if (!cache) return make<VwGraphic>(std::nullopt, pixels);
    auto graphic = make<VwGraphic>(key, pixels);
    graphic->unique = unique;
    velder::cache().addGraphic(graphic);
    return graphic;
}

Ref<VwGraphic> VwGraphic::fromAssetKey(const std::string& source, bool unique, const Key& key, bool cache) {
    if (!cache) {
        auto bitmap = VwAssets::getBitmapData(source);
        return bitmap ? createGraphic(bitmap, key, unique, false) : nullptr;
    }
    // The key combines the asset id, the optional key and unique, so unique and shared requests
    // for one asset are cached apart.
    std::string k = velder::cache().generateKey(source, key, unique);
    if (auto found = velder::cache().get(k)) return found;
    auto bitmap = VwAssets::getBitmapData(source);
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, k, unique, true);
    // Recorded so that getBitmapFromSystem can reload the pixels after a dump.
    graphic->assetsKey = source;
    return graphic;
}

Ref<VwGraphic> VwGraphic::fromClass(const runtime::ClassInfo* source, bool unique, const Key& key, bool cache) {
    if (!cache) return createGraphic(VwAssets::getBitmapFromClass(source), key, unique, false);
    std::string k = velder::cache().generateKey(velder::cache().getKeyForClass(source), key, unique);
    if (auto found = velder::cache().get(k)) return found;
    auto graphic = createGraphic(VwAssets::getBitmapFromClass(source), k, unique, true);
    graphic->assetsClass = source;
    return graphic;
}

Ref<VwGraphic> VwGraphic::fromBitmapData(const Ref<BitmapData>& source, bool unique, const Key& key, bool cache) {
    if (!cache) return createGraphic(source, key, unique, false);
    // When this bitmap already belongs to a cached graphic, its asset origin is inherited, so the
    // new graphic can still be reloaded.
    Key base = velder::cache().findKeyForBitmap(source);
    Key assetsKey;
    const runtime::ClassInfo* assetsClass = nullptr;
    if (base) {
        auto holder = velder::cache().get(*base);
        assetsKey = holder->assetsKey;
        assetsClass = holder->assetsClass;
    }
    std::string k = velder::cache().generateKey(base, key, unique);
    if (auto found = velder::cache().get(k)) return found;
    auto graphic = createGraphic(source, k, unique, true);
    graphic->assetsKey = assetsKey;
    graphic->assetsClass = assetsClass;
    return graphic;
}

Ref<VwGraphic> VwGraphic::fromFrame(const Ref<VwFrame>& source, bool unique, const Key& key, bool cache) {
    std::string name;
    if (source->name) {
        name = *source->name;
    } else {
        const VwRect& r = *source->frame();
        name = VwStringUtil::getDebugString({LabelValuePair::weak("x", r.x), LabelValuePair::weak("y", r.y),
                                             LabelValuePair::weak("w", r.width), LabelValuePair::weak("h", r.height)});
    }
    // The base is "<parent key>:<frame name>". A frame without a name uses its rectangle's debug
    // string, and a parent without a key gives "null".
    std::string base = source->parent->key.value_or("null") + ":" + name;
    std::string k = velder::cache().generateKey(base, key, unique);
    // The cache is searched even when cache is false; the flag only decides whether a new graphic
    // is registered.
    if (auto found = velder::cache().get(k)) return found;
    auto graphic = createGraphic(source->paint(), k, unique, cache);
    // Builds an image frame over the new graphic and gives it the source frame's name.
    auto image = VwImageFrame::fromGraphic(graphic);
    image->get_frame()->name = source->name;
    return graphic;
}

Ref<VwGraphic> VwGraphic::fromFrames(const Ref<VwFramesCollection>& source, bool unique, const Key& key) {
    // The collection holds its parent weakly; the graphic it locks is passed to fromGraphic.
    return fromGraphic(source->parent.lock(), unique, key);
}

Ref<VwGraphic> VwGraphic::fromGraphic(const Ref<VwGraphic>& source, bool unique, const Key& key) {
    // Without unique, the same graphic comes back and no new key is made.
    if (!unique) return source;
    std::string k = velder::cache().generateKey(source->key, key, true);
    auto graphic = createGraphic(source->bitmap_, k, true, true);
    graphic->assetsClass = source->assetsClass;
    graphic->assetsKey = source->assetsKey;
    velder::cache().addGraphic(graphic);
    return graphic;
}

Ref<VwGraphic> VwGraphic::fromRectangle(int32_t width, int32_t height, VwColor color, bool unique, const Key& key) {
    std::string base = std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(color.toInt());
    std::string k = velder::cache().generateKey(base, key, unique);
    if (auto found = velder::cache().get(k)) return found;
    // The bitmap is freshly filled with the colour, so it is stored as not unique; unique only
    // changes the key. The base looks like "16x8:<colour as int>".
    return createGraphic(make<BitmapData>(width, height, true, color.value), k, false, true);
}

// Use counting.

int32_t VwGraphic::set_useCount(int32_t value) {
    Ref<VwGraphic> self(this);  // the removal may drop the cache's reference
    // Removal needs a count of zero or less, destroyOnNoUse set and no persist. The new count is
    // stored afterwards.
    if (value <= 0 && _destroyOnNoUse && !persist) cache().remove(Ref<VwGraphic>(this));
    return _useCount = value;
}

bool VwGraphic::set_destroyOnNoUse(bool value) {
    Ref<VwGraphic> self(this);
    // Unlike the use-count setter, this one also requires a key, so a graphic that was never
    // cached is not removed.
    if (value && _useCount <= 0 && key && !persist) cache().remove(Ref<VwGraphic>(this));
    return _destroyOnNoUse = value;
}

// Pixels, tile sheet and dumping.

Ref<BitmapData> VwGraphic::set_bitmap(const Ref<BitmapData>& value) {
    // A null value is ignored and the current bitmap is kept.
    if (!value) return value;
    bitmap_ = value;
    width = value->get_width();
    height = value->get_height();
    // Only an existing tilesheet is rebuilt; otherwise get_tilesheet makes one when it is first
    // asked for.
    if (VwG::renderTile && _tilesheet) _tilesheet = make<platform::Tilesheet>(bitmap_);
    return value;
}

Ref<platform::Tilesheet> VwGraphic::get_tilesheet() {
    if (!_tilesheet && bitmap_) {
        bool wasDumped = isDumped;
        // The tilesheet needs real pixels, so dumped bits are reloaded for its creation and
        // released again afterwards.
        if (wasDumped) undump();
        _tilesheet = make<platform::Tilesheet>(bitmap_);
        if (wasDumped) dump();
    }
    return _tilesheet;
}

void VwGraphic::dump() {
    // Dumping happens only under tile rendering, when get_canBeDumped allows it and there is a
    // bitmap.
    if (VwG::renderTile && get_canBeDumped() && bitmap_) {
        bitmap_->dumpBits();
        isDumped = true;
    }
}

Ref<BitmapData> VwGraphic::getBitmapFromSystem() const {
    Ref<BitmapData> result;
    // A recorded class wins over an asset key. With neither, the result is null, and unique clones
    // apply as at creation.
    if (assetsClass)
        result = VwAssets::getBitmapFromClass(assetsClass);
    else if (assetsKey)
        result = VwAssets::getBitmapData(*assetsKey);
    return getBitmap(result, unique);
}

void VwGraphic::undump() {
    // When nothing can be reloaded, the current bitmap stays, but the graphic still counts as not
    // dumped.
    if (auto fresh = getBitmapFromSystem()) set_bitmap(fresh);
    isDumped = false;
}

void VwGraphic::onContext() {
    // Reloads the pixels and dumps them again. A graphic that was not dumped keeps its bitmap as
    // it is.
    if (!isDumped) return;
    undump();
    dump();
}

void VwGraphic::onAssetsReload() {
    if (!get_canBeDumped()) return;
    bool wasDumped = isDumped;
    // Takes the reloaded pixels and keeps the previous dumped state.
    undump();
    if (wasDumped) dump();
}

// Frame collections.

VwGraphic::Collections& VwGraphic::getFramesCollections(const Ref<VwFrameCollectionType>& type) {
    // The first request for a type creates its empty list and appends the type to
    // frameCollectionTypes. The map is keyed by raw pointer, and that list holds the Ref that
    // keeps the type alive.
    auto [it, made] = frameCollections.try_emplace(type.get());
    if (made) frameCollectionTypes.push_back(type);
    return it->second;
}

void VwGraphic::addFrameCollection(const Ref<VwFramesCollection>& collection) {
    // A collection without a type is not recorded.
    if (collection->type) getFramesCollections(collection->type).push_back(collection);
}

Ref<VwImageFrame> VwGraphic::get_imageFrame() {
    // Built on first use over the whole bitmap, as it was sized at that moment, and reused
    // afterwards.
    if (!_imageFrame) _imageFrame = VwImageFrame::fromGraphic(Ref<VwGraphic>(this), VwRect::get(0, 0, width, height));
    return _imageFrame;
}

Ref<VwFramesCollection> VwGraphic::get_atlasFrames() {
    // The atlas collection without border; atlases are looked up once their reader registers them.
    for (const auto& collection : getFramesCollections(VwFrameCollectionType::ATLAS()))
        if (collection->border && collection->border->x() == 0 && collection->border->y() == 0) return collection;
    // Atlas collections with a null or non-zero border are skipped.
    return nullptr;
}

Ref<VwFrame> VwGraphic::getEmptyFrame(const Ref<VwPoint>& size) {
    auto frame = make<VwFrame>(Ref<VwGraphic>(this));
    frame->type = VwFrame::TYPE_EMPTY;
    // The frame has an empty rectangle; only its source size carries the requested size.
    frame->set_frame(VwRect::get());
    frame->sourceSize->set(size->x(), size->y());
    size->putWeak();
    return frame;
}

void VwGraphic::destroy() {
    // The bitmap is disposed once and dropped, so that nothing can reach it for a second dispose.
    if (bitmap_) bitmap_->dispose();
    bitmap_ = nullptr;
    _tilesheet = nullptr;
    key.reset();
    assetsKey.reset();
    assetsClass = nullptr;
    _imageFrame = nullptr;
    // Fields are cleared on every call, but the collections are destroyed only on the first one.
    if (destroyed_) return;
    destroyed_ = true;
    for (const auto& type : frameCollectionTypes) VwDestroyUtil::destroyArray(&frameCollections[type.get()]);
    frameCollections.clear();
    frameCollectionTypes.clear();
}

Ref<runtime::Record> VwGraphic::get_frameCollections() const {
    auto record = make<runtime::Record>();
    for (const auto& type : frameCollectionTypes)
        record->set(type->toString(), runtime::toDynamic(frameCollections.at(type.get())));
    return record;
}

// Registers the class for runtime lookup. The default lists give runtime calls unique false, key
// null and cache true.
RUNTIME_DEFINE_CLASS(VwGraphic) {
    return runtime::ClassBuilder<Self>("velder.graphics.VwGraphic", &runtime::Object::staticClass())
        .constructor<VwGraphic::Key, Ref<BitmapData>, std::optional<bool>>()
        .field(RT(key))
        .property(RT_PROP(bitmap))
        .field(RT(width))
        .field(RT(height))
        .field(RT(assetsKey))
        .field(RT(assetsClass))
        .field(RT(persist))
        .accessors(RT_ACCESSORS(destroyOnNoUse))
        .field(RT(isDumped))
        .accessors(RT_GETTER(canBeDumped))
        .accessors(RT_GETTER(tilesheet))
        .accessors(RT_ACCESSORS(useCount))
        .accessors(RT_GETTER(imageFrame))
        .accessors(RT_GETTER(atlasFrames))
        .accessors(RT_GETTER(frameCollections))
        .field(RT(frameCollectionTypes))
        .field(RT(unique))
        .field(RT(_imageFrame))
        .field(RT(_tilesheet))
        .field(RT(_useCount))
        .field(RT(_destroyOnNoUse))
        .method(RT(destroy))
        .method(RT(dump))
        .method(RT(undump))
        .method(RT(onContext))
        .method(RT(onAssetsReload))
        .method(RT(getBitmapFromSystem))
        .method(RT(getEmptyFrame))
        .method(RT(addFrameCollection))
        .staticField(RT(defaultPersist))
        .staticFunction(RT(fromAssetKey), {nullptr, false, nullptr, true})
        .staticFunction(RT(fromClass), {nullptr, false, nullptr, true})
        .staticFunction(RT(fromBitmapData), {nullptr, false, nullptr, true})
        .staticFunction(RT(fromFrame), {nullptr, false, nullptr, true})
        .staticFunction(RT(fromFrames))
        .staticFunction(RT(fromGraphic))
        .staticFunction(RT(fromRectangle))
        .staticFunction(RT(createGraphic), {nullptr, nullptr, false, true})
        .staticFunction(RT(getBitmap));
}

}  // namespace velder
