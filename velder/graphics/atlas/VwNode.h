#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "runtime/Weak.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

class VwAtlas;

// One node of a run-time atlas's packing tree: a rectangle of the atlas bitmap that either has
// children splitting it in two or is a leaf, free or holding one packed image under its key.
// A filled node's size includes the atlas border. A destroyed node gives no frames.
class VwNode : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwNode)

    explicit VwNode(const runtime::Ref<VwRect>& rect = nullptr, const runtime::Ref<VwAtlas>& atlas = nullptr,
                    bool filled = false, const std::optional<std::string>& key = std::nullopt, bool rotated = false);

    runtime::Ref<VwNode> left;
    runtime::Ref<VwNode> right;
    runtime::Ref<VwRect> rect;
    std::string key;
    bool filled = false;
    // The atlas whose tree holds the node; not kept, so that the tree forms no cycle.
    runtime::Weak<VwAtlas> atlas;
    // The image is stored a quarter turn clockwise: its width lies along the node's height.
    bool rotated = false;

    // Integer views of the rectangle, truncated; 0 once the node is destroyed.
    int32_t get_x() const;
    int32_t get_y() const;
    int32_t get_width() const;
    int32_t set_width(int32_t value);
    int32_t get_height() const;
    int32_t set_height(int32_t value);
    bool get_isEmpty() const { return !filled && !left && !right; }

    // Whether the size fits the rectangle, free or not.
    bool canPlace(int32_t width, int32_t height) const;

    // The packed image cut into tiles (inset by the border when one is given); null when the atlas
    // has no frame under this key.
    runtime::Ref<VwTileFrames> getTileFrames(const runtime::Ref<VwPoint>& tileSize,
                                             const runtime::Ref<VwPoint>& tileSpacing = nullptr,
                                             const runtime::Ref<VwPoint>& border = nullptr);
    runtime::Ref<VwImageFrame> getImageFrame();

    void destroy() override;
};

}  // namespace velder

// A node made without an atlas destroys the default reference; the atlas is made of nodes, so its
// header comes after the class.
#include "velder/graphics/atlas/VwAtlas.h"
