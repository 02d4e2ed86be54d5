/*
 * Keeps a graphic's frames in order and, for named ones, in a name table. The add methods build a
 * frame on the parent graphic and clamp its region to the graphic's bitmap through checkFrame.
 * They then hand it to pushFrame, which refuses a second frame of an existing name (returning the
 * first) and caches the frame's matrices. addEmptyFrame skips both steps. init must run after
 * construction, once a reference holds the collection, to register it with its graphic.
 */
#include "velder/graphics/frames/VwFramesCollection.h"

#include <algorithm>

#include "runtime/Error.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::make;
using runtime::Ref;

VwFramesCollection::VwFramesCollection(const Ref<VwGraphic>& parent, const Ref<VwFrameCollectionType>& type,
                                       const Ref<VwPoint>& border)
    : parent(parent), type(type), border(border ? border : VwPoint::get(0, 0)) {}

void VwFramesCollection::init() {
    // Wrapping this in a reference needs the collection already held by one. A collection without
    // a graphic registers nowhere.
    if (parent) parent->addFrameCollection(Ref<VwFramesCollection>(this));
}

Ref<VwFrame> VwFramesCollection::getByName(const std::string& name) const {
    auto it = framesHash.find(name);
    return it == framesHash.end() ? nullptr : it->second;
}

Ref<VwFrame> VwFramesCollection::getByIndex(int32_t index) const {
    // Negative indexes and indexes past the end give null.
    if (index < 0 || index >= get_numFrames()) return nullptr;
    return frames[index];
}

int32_t VwFramesCollection::getIndexByName(const std::string& name) const {
    // A linear scan for the first frame in list order with this name. Unnamed frames never match,
    // and -1 means none.
    auto it = std::find_if(frames.begin(), frames.end(), [&](const Ref<VwFrame>& f) { return f->name == name; });
    return it == frames.end() ? -1 : static_cast<int32_t>(it - frames.begin());
}

int32_t VwFramesCollection::getFrameIndex(const Ref<VwFrame>& frame) const {
    auto it = std::find(frames.begin(), frames.end(), frame);
    return it == frames.end() ? -1 : static_cast<int32_t>(it - frames.begin());
}

Ref<VwFrame> VwFramesCollection::pushFrame(const Ref<VwFrame>& frame) {
    // A duplicate name returns the stored frame and the given one is not added; unnamed frames are
    // always appended.
    if (frame->name) {
        auto it = framesHash.find(*frame->name);
        if (it != framesHash.end()) return it->second;
    }
    frames.push_back(frame);
    // Caching the matrices throws for a frame without a region, so callers set the region first.
    frame->cacheFrameMatrix();
    if (frame->name) framesHash.emplace(*frame->name, frame);
    return frame;
}

Ref<VwFrame> VwFramesCollection::addEmptyFrame(const Ref<VwRect>& size) {
    auto frame = make<VwFrame>(parent.lock());
    // This frame is added directly, not through pushFrame: it has no name and its matrices are not
    // cached.
    frame->type = VwFrame::TYPE_EMPTY;
    frame->set_frame(VwRect::get(0, 0, 0, 0));
    frame->sourceSize->set(size->width, size->height);
    frames.push_back(frame);
    return frame;
}

Ref<VwRect> VwFramesCollection::checkFrame(const Ref<VwRect>& frame, const std::optional<std::string>&) {
    // Example: a 100x50 graphic and (-10, 40, 30, 20) give left 0, top 40, right 20, bottom 50, so
    // (0, 40, 20, 10). Without a graphic, every rectangle shrinks to zero size at the origin.
    double w = parent ? parent->width : 0, h = parent ? parent->height : 0;
    double left = std::clamp(frame->x, 0.0, w), top = std::clamp(frame->y, 0.0, h);
    double right = std::clamp(frame->x + frame->width, 0.0, w), bottom = std::clamp(frame->y + frame->height, 0.0, h);
    frame->x = left;
    frame->y = top;
    frame->width = right - left;
    frame->height = bottom - top;
    return frame;
}

Ref<VwFrame> VwFramesCollection::addSpriteSheetFrame(const Ref<VwRect>& region) {
    auto frame = make<VwFrame>(parent.lock());
    frame->set_frame(checkFrame(region));
    // The region is read after checkFrame clamped it in place, so the source size is the clamped
    // size.
    frame->sourceSize->set(region->width, region->height);
    frame->offset->set(0, 0);
    return pushFrame(frame);
}

Ref<VwFrame> VwFramesCollection::addAtlasFrame(const Ref<VwRect>& region, const Ref<VwPoint>& sourceSize,
                                               const Ref<VwPoint>& offset, const std::optional<std::string>& name,
                                               int32_t angle, bool flipX, bool flipY) {
    // A known name returns the stored frame before anything is built.
    if (name) {
        auto it = framesHash.find(*name);
        if (it != framesHash.end()) return it->second;
    }
    auto frame = make<VwFrame>(parent.lock(), angle, flipX, flipY);
    frame->name = name;
    // Source size and offset are copied before the points go back to the pool.
    frame->sourceSize->set(sourceSize->x(), sourceSize->y());
    frame->offset->set(offset->x(), offset->y());
    frame->set_frame(checkFrame(region, name));
    VwDestroyUtil::put(sourceSize);
    VwDestroyUtil::put(offset);
    return pushFrame(frame);
}

Ref<VwFramesCollection> VwFramesCollection::addBorder(const Ref<VwPoint>&) {
    // The base collection has no bordered form.
    throw runtime::Error("To be overriden in subclasses");
}

void VwFramesCollection::destroy() {
    // Frames are destroyed before the lists and the name table are cleared.
    VwDestroyUtil::destroyArray(&frames);
    frames = {};
    border = VwDestroyUtil::put(border);
    framesHash = {};
    parent = nullptr;
    type = nullptr;
}

std::string VwFramesCollection::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("frames", runtime::toDynamic(frames)),
                                         LabelValuePair::weak("type", runtime::toDynamic(type))});
}

Ref<runtime::Record> VwFramesCollection::get_framesHash() const {
    auto record = make<runtime::Record>();
    // A new record is made on each call, so changing it leaves the table as it was.
    for (const auto& [name, frame] : framesHash) record->set(name, runtime::Dynamic(frame));
    return record;
}

RUNTIME_DEFINE_CLASS(VwFramesCollection) {
    return runtime::ClassBuilder<Self>("velder.graphics.frames.VwFramesCollection", &runtime::Object::staticClass())
        .constructor<Ref<VwGraphic>, Ref<VwFrameCollectionType>, Ref<VwPoint>>()
        .field(RT(frames))
        .accessors(RT_GETTER(numFrames))
        .accessors(RT_GETTER(framesHash))
        .field(RT(parent))
        .field(RT(type))
        .field(RT(border))
        .method(RT(getByName))
        .method(RT(getByIndex))
        .method(RT(getIndexByName))
        .method(RT(getFrameIndex))
        .method(RT(pushFrame))
        .method(RT(addEmptyFrame))
        .method(RT(addSpriteSheetFrame))
        .method(RT(addAtlasFrame))
        .method(RT(checkFrame))
        .method(RT(addBorder))
        .method(RT(destroy));
}

}  // namespace velder
