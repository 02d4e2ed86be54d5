/*
 * Gives one node of an atlas packing tree integer views of its rectangle, a fit test, and access
 * to the frame packed under its key. Frame access runs through packedFrame, which locks the weak
 * atlas reference and registers the atlas bitmap with the bitmap front end under the atlas name.
 * It then looks the node's key up in the atlas's frames. getImageFrame wraps that frame as is,
 * while getTileFrames cuts it into tiles and can add a border. destroy drops every reference,
 * after which the frame lookups return null.
 */
#include "velder/graphics/atlas/VwNode.h"

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/atlas/VwAtlas.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"

namespace velder {

using runtime::Ref;

namespace {

// The atlas frame packed under the node's key, with the atlas graphic made or found first.
Ref<VwFrame> packedFrame(const VwNode& node) {
    // The atlas is held weakly, so it may already be gone; the node then has no frame to give.
    Ref<VwAtlas> atlas = node.atlas.lock();
    if (!atlas || !atlas->bitmapData()) return nullptr;
    VwG::bitmap->add(runtime::Dynamic(atlas->bitmapData()), false, atlas->name);
    auto frames = atlas->getAtlasFrames();
    if (!frames) return nullptr;
    // A destroyed node has no atlas and stops at the check above, so its cleared key is never
    // looked up.
    auto it = frames->framesHash.find(node.key);
    return it == frames->framesHash.end() ? nullptr : it->second;
}

}  // namespace

VwNode::VwNode(const Ref<VwRect>& rect, const Ref<VwAtlas>& atlas, bool filled, const std::optional<std::string>& key,
               bool rotated)
    : rect(rect), key(key.value_or("")), filled(filled), atlas(atlas), rotated(rotated) {}

// With no rectangle, as after destroy, each view reads 0 instead of failing.
int32_t VwNode::get_x() const { return rect ? runtime::toInt(rect->x) : 0; }
int32_t VwNode::get_y() const { return rect ? runtime::toInt(rect->y) : 0; }
int32_t VwNode::get_width() const { return rect ? runtime::toInt(rect->width) : 0; }
int32_t VwNode::get_height() const { return rect ? runtime::toInt(rect->height) : 0; }

// The given value is returned even when there is no rectangle to store it in, so the caller sees
// the value it assigned, not the stored one.
int32_t VwNode::set_width(int32_t value) {
    if (rect) rect->width = value;
    return value;
}

int32_t VwNode::set_height(int32_t value) {
    if (rect) rect->height = value;
    return value;
}

// A null rectangle never fits. The test compares sizes only, so a node already filled or split
// still answers true. Example: a 32 × 48 node takes 32 × 48 but not 33 × 48.
bool VwNode::canPlace(int32_t width, int32_t height) const {
    return rect && width <= rect->width && height <= rect->height;
}

Ref<VwTileFrames> VwNode::getTileFrames(const Ref<VwPoint>& tileSize, const Ref<VwPoint>& tileSpacing,
                                        const Ref<VwPoint>& border) {
    auto frame = packedFrame(*this);
    if (!frame) return nullptr;
    auto tiles = VwTileFrames::fromFrame(frame, tileSize, tileSpacing);
    // addBorder returns a general frames collection, which is cast back here; if the cast fails,
    // the result is null.
    if (tiles && border) tiles = runtime::cast<VwTileFrames>(tiles->addBorder(border));
    return tiles;
}

Ref<VwImageFrame> VwNode::getImageFrame() {
    auto frame = packedFrame(*this);
    return frame ? VwImageFrame::fromFrame(frame) : nullptr;
}

// Only this node's references to its children are dropped; the children themselves are not
// destroyed here.
void VwNode::destroy() {
    key.clear();
    left = nullptr;
    right = nullptr;
    rect = nullptr;
    atlas = nullptr;
}

// Registers the class with the runtime. Width and height get both accessors, while x, y and
// isEmpty get getters only.
RUNTIME_DEFINE_CLASS(VwNode) {
    return runtime::ClassBuilder<Self>("velder.graphics.atlas.VwNode", &runtime::Object::staticClass())
        .constructor<Ref<VwRect>, Ref<VwAtlas>, bool, std::optional<std::string>, bool>()
        .field(RT(left))
        .field(RT(right))
        .field(RT(rect))
        .field(RT(key))
        .field(RT(filled))
        .field(RT(atlas))
        .field(RT(rotated))
        .accessors(RT_GETTER(x))
        .accessors(RT_GETTER(y))
        .accessors(RT_ACCESSORS(width))
        .accessors(RT_ACCESSORS(height))
        .accessors(RT_GETTER(isEmpty))
        .method(RT(canPlace))
        .method(RT(getTileFrames))
        .method(RT(getImageFrame))
        .method(RT(destroy));
}

}  // namespace velder
