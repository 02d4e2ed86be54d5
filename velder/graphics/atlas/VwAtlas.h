#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/atlas/AtlasObject.h"
#include "velder/graphics/atlas/VwNode.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwPoint.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

// Packs images into one bitmap while the game runs. Each image lands in the smallest free leaf
// of a tree of nodes that holds it (turned a quarter turn when that fits better and rotation is
// allowed); when none does, the atlas grows right or down, up to its maximum size. The bitmap is
// cached as one graphic under the atlas name, and every packed image is a frame of that graphic's
// atlas collection under its key. A non-persistent atlas is destroyed at the next state switch.
class VwAtlas : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwAtlas)

    // Scratch objects of one packing step.
    static platform::Point point;
    static platform::Matrix matrix;
    static runtime::Ref<VwPoint> defaultMinSize;
    static runtime::Ref<VwPoint> defaultMaxSize;

    explicit VwAtlas(const std::string& name = "", bool powerOfTwo = false, int32_t border = 1, bool rotate = false,
                     const runtime::Ref<VwPoint>& minSize = nullptr, const runtime::Ref<VwPoint>& maxSize = nullptr);
    // Makes the root and starts listening for state switches, once a reference holds the atlas.
    void init() override;

    runtime::Ref<VwNode> root;
    std::string name;
    // Every packed image's node by key.
    std::unordered_map<std::string, runtime::Ref<VwNode>> nodes;
    int32_t border = 1;
    bool allowRotation = false;

    const runtime::Ref<platform::BitmapData>& bitmapData() const { return bitmapData_; }
    runtime::Ref<platform::BitmapData> set_bitmapData(const runtime::Ref<platform::BitmapData>& value);
    bool persist() const { return persist_; }
    bool set_persist(bool value);
    int32_t minWidth() const { return minWidth_; }
    int32_t set_minWidth(int32_t value);
    int32_t minHeight() const { return minHeight_; }
    int32_t set_minHeight(int32_t value);
    int32_t maxWidth() const { return maxWidth_; }
    int32_t set_maxWidth(int32_t value);
    int32_t maxHeight() const { return maxHeight_; }
    int32_t set_maxHeight(int32_t value);
    bool powerOfTwo() const { return powerOfTwo_; }
    bool set_powerOfTwo(bool value);

    int32_t get_width() const { return root ? root->get_width() : 0; }
    int32_t get_height() const { return root ? root->get_height() : 0; }
    // The atlas graphic, made on first read; null until an image is packed.
    runtime::Ref<VwGraphic> get_graphic();

    // Packs one image (a bitmap with its key, a bitmap class or an asset identifier); a packed key
    // gives its node again. Null when there is no key or image, or it does not fit the maximum size.
    runtime::Ref<VwNode> addNode(const runtime::Dynamic& graphic, const std::optional<std::string>& key = std::nullopt);
    runtime::Ref<VwNode> getNode(const std::string& key) const;
    bool hasNodeWithName(const std::string& key) const { return nodes.count(key) > 0; }
    // The atlas graphic's collection holding every packed image; null until an image is packed.
    runtime::Ref<VwAtlasFrames> getAtlasFrames();

    // Queued images are packed together, largest first.
    runtime::Ref<VwAtlas> createQueue();
    runtime::Ref<VwAtlas> addToQueue(const runtime::Ref<platform::BitmapData>& data, const std::string& key);
    runtime::Ref<VwAtlas> generateFromQueue();
    void addFromAtlasObjects(std::vector<runtime::Ref<AtlasObject>>& objects);
    int32_t bitmapSorter(const runtime::Ref<AtlasObject>& a, const runtime::Ref<AtlasObject>& b) const;
    // Null when the lists differ in length.
    runtime::Ref<VwAtlas> addNodes(const std::vector<runtime::Ref<platform::BitmapData>>& bitmaps,
                                   const std::vector<std::string>& keys);
    // Packs the sheet rebuilt with spacing and extruded borders once per combination and gives its
    // tiles. With a border, the tile size point is enlarged in place by twice the border.
    runtime::Ref<VwTileFrames> addNodeWithSpacesAndBorders(const runtime::Dynamic& graphic,
                                                           const std::optional<std::string>& key,
                                                           const runtime::Ref<VwPoint>& tileSize,
                                                           const runtime::Ref<VwPoint>& tileSpacing,
                                                           const runtime::Ref<VwPoint>& tileBorder = nullptr,
                                                           const runtime::Ref<VwRect>& region = nullptr);
    // The layout as LibGDX atlas text, nodes in packing order.
    std::string getLibGdxData() const;

    // Forgets every image and starts again with an empty root; the settings stay.
    void clear();
    void destroy() override;

    static int32_t getNextPowerOfTwo(double number);

protected:
    runtime::Ref<platform::BitmapData> bitmapData_;
    bool persist_ = false;
    int32_t minWidth_ = 128;
    int32_t minHeight_ = 128;
    int32_t maxWidth_ = 1024;
    int32_t maxHeight_ = 1024;
    bool powerOfTwo_ = false;

private:
    void initRoot();
    runtime::Ref<VwNode> insertFirstNodeInRoot(const runtime::Ref<platform::BitmapData>& data, const std::string& key);
    runtime::Ref<VwNode> tryInsert(const runtime::Ref<platform::BitmapData>& data, const std::string& key);
    runtime::Ref<VwNode> findNodeToInsert(int32_t width, int32_t height) const;
    static bool needToDivideHorizontally(const VwNode& node, int32_t width, int32_t height);
    runtime::Ref<VwNode> divideNode(const runtime::Ref<VwNode>& node, int32_t insertWidth, int32_t insertHeight,
                                    bool horizontally, const runtime::Ref<platform::BitmapData>& data = nullptr,
                                    const std::optional<std::string>& key = std::nullopt, bool rotated = false);
    runtime::Ref<VwNode> expand(const runtime::Ref<platform::BitmapData>& data, const std::string& key);
    void expandRoot(int32_t newWidth, int32_t newHeight, bool horizontally, bool decide = false);
    void wrapRoot();
    void expandBitmapData();
    void addNodeToAtlasFrames(const runtime::Ref<VwNode>& node);
    void deleteSubtree(const runtime::Ref<VwNode>& node);
    int32_t set_width(int32_t value);
    int32_t set_height(int32_t value);
    bool exceedsMaximum(int64_t width, int64_t height) const;
    // Listener of the state switch, taking the new state as a value it does not read.
    runtime::Dynamic onClear(const runtime::Args& state);
    runtime::Dynamic onClearListener();

    runtime::Ref<VwGraphic> _graphic;
    // Images waiting for a batch; none when nothing is queued.
    std::optional<std::vector<runtime::Ref<AtlasObject>>> _tempStorage;
    // The keys in packing order: the walk order of `nodes`.
    std::vector<std::string> _packOrder;
};

}  // namespace velder
