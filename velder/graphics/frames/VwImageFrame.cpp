/*
 * Builds collections of one frame, either over a region of a graphic or over an empty frame of a
 * given size, and reuses a matching collection from the graphic before making a new one. Factories
 * that take a source first pass it through the shared bitmap cache's add and then go to
 * fromGraphic, which fills in the region and asks findFrame. findFrame and findEmptyFrame both
 * walk the graphic's IMAGE collections through firstImage. The padded factories cache a padded
 * bitmap under a derived key and frame the whole of it. They then call addBorder, which insets the
 * frame and looks again for an equal bordered collection.
 */
#include "velder/graphics/frames/VwImageFrame.h"

#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwBitmapDataUtil.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/FrameMatch.h"

namespace velder {

using runtime::make;
using runtime::Ref;

namespace {

using frameMatch::samePoint;
using frameMatch::sameRect;

// Returns the first IMAGE collection, in getFramesCollections order, that is really a
// VwImageFrame, holds a frame and passes matches, or null if none does. Because of the frame
// check, the predicates can dereference get_frame() without testing it.
template <class F>
Ref<VwImageFrame> firstImage(const Ref<VwGraphic>& graphic, F matches) {
    for (const auto& collection : graphic->getFramesCollections(VwFrameCollectionType::IMAGE())) {
        auto image = runtime::cast<VwImageFrame>(collection);
        if (image && image->get_frame() && matches(*image)) return image;
    }
    return nullptr;
}

}  // namespace

VwImageFrame::VwImageFrame(const Ref<VwGraphic>& parent, const Ref<VwPoint>& border)
    : VwFramesCollection(parent, VwFrameCollectionType::IMAGE(), border) {}

Ref<VwImageFrame> VwImageFrame::findFrame(const Ref<VwGraphic>& graphic, const Ref<VwRect>& frameRect,
                                          const Ref<VwPoint>& frameBorder) {
    if (!graphic || !frameRect) return nullptr;
    // A missing border counts as (0, 0), so it matches only collections whose border VwMath::equal
    // judges to be zero.
    double bx = frameBorder ? frameBorder->x() : 0, by = frameBorder ? frameBorder->y() : 0;
    auto found = firstImage(graphic, [&](const VwImageFrame& image) {
        const auto& frame = *image.get_frame();
        // Empty frames are left to findEmptyFrame. A placed frame matches when its rectangle and
        // its border both equal the ones asked for.
        return frame.type != VwFrame::TYPE_EMPTY && frame.frame() && sameRect(*frame.frame(), *frameRect) &&
               VwMath::equal(image.border->x(), bx) && VwMath::equal(image.border->y(), by);
    });
    // Both arguments go to putWeak after the lookup, found or not; this is why fromGraphic clears
    // _weak on a region it means to keep.
    frameRect->putWeak();
    if (frameBorder) frameBorder->putWeak();
    return found;
}

Ref<VwImageFrame> VwImageFrame::findEmptyFrame(const Ref<VwGraphic>& graphic, const Ref<VwRect>& frameRect) {
    if (!graphic || !frameRect) return nullptr;
    return firstImage(graphic, [&](const VwImageFrame& image) {
        const auto& frame = *image.get_frame();
        // An empty frame matches on its source size alone, compared exactly with frameRect's width
        // and height; the rectangle's position plays no part.
        return frame.type == VwFrame::TYPE_EMPTY && frame.sourceSize->x() == frameRect->width &&
               frame.sourceSize->y() == frameRect->height;
    });
}

Ref<VwImageFrame> VwImageFrame::fromGraphic(const Ref<VwGraphic>& graphic, Ref<VwRect> region) {
    if (!graphic) return nullptr;
    if (!region) {
        region = VwRect::get(0, 0, graphic->width, graphic->height);
    } else {
        // The region is ours now: a weak one must not go back to its pool during the lookup.
        region->_weak = false;
        // Zero sizes reach to the graphic's edge; filled in before the lookup so that such
        // requests find the collection an earlier equal request made.
        if (region->width == 0) region->width = graphic->width - region->x;
        // For a 256x128 graphic and region (64, 32, 0, 0), this gives (64, 32, 192, 96).
        if (region->height == 0) region->height = graphic->height - region->y;
    }
    if (auto found = findFrame(graphic, region)) {
        // The found collection already has its own rectangle, so the region taken over by this
        // call is put back.
        region->put();
        return found;
    }
    auto image = make<VwImageFrame>(graphic);
    // Here the region becomes the new frame's rectangle, so it is not put back.
    image->addSpriteSheetFrame(region);
    return image;
}

// With no region, fromRectangle frames the whole graphic.
Ref<VwImageFrame> VwImageFrame::fromImage(const runtime::Dynamic& source) { return fromRectangle(source); }

Ref<VwImageFrame> VwImageFrame::fromRectangle(const runtime::Dynamic& source, const Ref<VwRect>& region) {
    auto graphic = VwG::bitmap->add(source, false);
    // A source that gives no graphic yields null.
    return graphic ? fromGraphic(graphic, region) : nullptr;
}

Ref<VwImageFrame> VwImageFrame::fromFrame(const Ref<VwFrame>& frame) {
    // The parent is held weakly and locks to null once the graphic is gone; findFrame then finds
    // nothing.
    const Ref<VwGraphic> graphic = frame->parent.lock();
    if (auto found = findFrame(graphic, frame->frame())) return found;
    auto image = make<VwImageFrame>(graphic);
    // The new collection gets its own copy of the frame's rectangle instead of sharing it.
    image->addSpriteSheetFrame(
        VwRect::get(frame->frame()->x, frame->frame()->y, frame->frame()->width, frame->frame()->height));
    return image;
}

Ref<VwImageFrame> VwImageFrame::fromEmptyFrame(const Ref<VwGraphic>& graphic, const Ref<VwRect>& frameRect) {
    if (!graphic || !frameRect) return nullptr;
    if (auto found = findEmptyFrame(graphic, frameRect)) return found;
    auto image = make<VwImageFrame>(graphic);
    image->addEmptyFrame(frameRect);
    return image;
}

Ref<VwImageFrame> VwImageFrame::fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                              const Ref<VwPoint>& border, const Ref<VwRect>& region) {
    auto& cache = *VwG::bitmap;
    auto graphic = cache.add(source, false);
    if (!graphic) return nullptr;
    // The padded copy is cached under a key built from the graphic's key, the border and the
    // region, with no tile size or spacing. An equal request therefore reuses the bitmap and does
    // not pad it again. A graphic with no key puts the text null into the key.
    std::string key = cache.getKeyWithSpacesAndBorders(graphic->key.value_or("null"), nullptr, nullptr, border, region);
    auto padded = cache.get(key);
    if (!padded) {
        auto bitmap = VwBitmapDataUtil::addSpacesAndBorders(graphic->bitmap(), nullptr, nullptr, border, region);
        padded = cache.add(runtime::Dynamic(bitmap), false, key);
    }
    // The padded graphic is framed whole, and addBorder then insets that frame by the border.
    auto whole = fromGraphic(padded);
    return runtime::cast<VwImageFrame>(whole->addBorder(border));
}

Ref<VwImageFrame> VwImageFrame::fromFrameAddSpacesAndBorders(const Ref<VwFrame>& frame, const Ref<VwPoint>& border) {
    // The frame is painted to a bitmap first, and that bitmap is the source of the padded copy.
    auto bitmap = frame->paint();
    return fromBitmapAddSpacesAndBorders(runtime::Dynamic(bitmap), border);
}

bool VwImageFrame::equals(const Ref<VwRect>& rect, const Ref<VwPoint>& otherBorder) const {
    auto frame = get_frame();
    // False when the collection holds no frame or its frame has no rectangle. Both arguments are
    // dereferenced, so they must be non-null.
    return frame && frame->frame() && sameRect(*rect, *frame->frame()) && samePoint(*otherBorder, *border);
}

Ref<VwFramesCollection> VwImageFrame::addBorder(const Ref<VwPoint>& extra) {
    // Borders add up: border (2, 2) plus extra (1, 1) gives (3, 3).
    auto total = VwPoint::get(border->x() + extra->x(), border->y() + extra->y());
    // An earlier bordered copy holds the inset rectangle, so that is what the lookup compares.
    auto inset = get_frame()->setBorderTo(extra);
    const Ref<VwGraphic> graphic = parent.lock();
    if (auto found = findFrame(graphic, inset->frame(), total)) {
        // The reused collection already has its border and frame, so the new total point and the
        // inset frame are released.
        total->put();
        inset->destroy();
        return found;
    }
    auto image = make<VwImageFrame>(graphic, total);
    image->pushFrame(inset);
    return image;
}

RUNTIME_DEFINE_CLASS(VwImageFrame) {
    // Registers the constructor, the frame getter, the methods and every factory with the runtime
    // under the dotted class name.
    return runtime::ClassBuilder<Self>("velder.graphics.frames.VwImageFrame", &VwFramesCollection::staticClass())
        .constructor<Ref<VwGraphic>, Ref<VwPoint>>()
        .accessors(RT_GETTER(frame))
        .method(RT(equals))
        .method(RT(addBorder))
        .staticFunction(RT(fromImage))
        .staticFunction(RT(fromRectangle))
        .staticFunction(RT(fromGraphic))
        .staticFunction(RT(fromFrame))
        .staticFunction(RT(fromEmptyFrame))
        .staticFunction(RT(fromBitmapAddSpacesAndBorders))
        .staticFunction(RT(fromFrameAddSpacesAndBorders))
        .staticFunction(RT(findFrame))
        .staticFunction(RT(findEmptyFrame));
}

}  // namespace velder
