#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Weak.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwFrameCollectionType.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

class VwGraphic;

// The ordered frames cut from one graphic, by index and by name. It registers itself with its
// graphic, which keeps its collections by kind so that an equal collection is reused.
class VwFramesCollection : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwFramesCollection)

    VwFramesCollection(const runtime::Ref<VwGraphic>& parent = nullptr,
                       const runtime::Ref<VwFrameCollectionType>& type = nullptr,
                       const runtime::Ref<VwPoint>& border = nullptr);
    // Registers the collection with its graphic, once a reference holds it (make runs it).
    void init() override;

    std::vector<runtime::Ref<VwFrame>> frames;
    // Every named frame under its name; the first frame added under a name keeps it.
    std::unordered_map<std::string, runtime::Ref<VwFrame>> framesHash;
    // The graphic the frames are cut from, which holds the collection in its lists; not kept,
    // and null once the graphic has gone.
    runtime::Weak<VwGraphic> parent;
    runtime::Ref<VwFrameCollectionType> type;
    runtime::Ref<VwPoint> border;

    int32_t get_numFrames() const { return static_cast<int32_t>(frames.size()); }

    runtime::Ref<VwFrame> getByName(const std::string& name) const;
    runtime::Ref<VwFrame> getByIndex(int32_t index) const;
    int32_t getIndexByName(const std::string& name) const;
    int32_t getFrameIndex(const runtime::Ref<VwFrame>& frame) const;

    runtime::Ref<VwFrame> pushFrame(const runtime::Ref<VwFrame>& frame);
    // An empty frame of the rectangle's size; the rectangle stays the caller's.
    runtime::Ref<VwFrame> addEmptyFrame(const runtime::Ref<VwRect>& size);
    // An unnamed frame of the region, clamped to the bitmap; the frame takes the region over.
    runtime::Ref<VwFrame> addSpriteSheetFrame(const runtime::Ref<VwRect>& region);
    // A frame from a packer description; the frame takes the region over, the points go back to the pool.
    runtime::Ref<VwFrame> addAtlasFrame(const runtime::Ref<VwRect>& region, const runtime::Ref<VwPoint>& sourceSize,
                                        const runtime::Ref<VwPoint>& offset,
                                        const std::optional<std::string>& name = std::nullopt, int32_t angle = 0,
                                        bool flipX = false, bool flipY = false);
    // Clamps the rectangle to the parent's bitmap in place.
    runtime::Ref<VwRect> checkFrame(const runtime::Ref<VwRect>& frame,
                                    const std::optional<std::string>& name = std::nullopt);

    // A collection of the same kind whose frames are inset by the border; the kinds implement it.
    virtual runtime::Ref<VwFramesCollection> addBorder(const runtime::Ref<VwPoint>& border);
    void destroy() override;
    std::string toString() const override;

    // The name table by name, as a record of frames.
    runtime::Ref<runtime::Record> get_framesHash() const;
};

}  // namespace velder

// A graphic's get_imageFrame returns an image frame; it is a collection, so it comes after the class.
#include "velder/graphics/frames/VwImageFrame.h"
