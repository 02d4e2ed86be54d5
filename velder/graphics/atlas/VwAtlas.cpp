/*
 * Packs bitmaps into one growing bitmap at run time, using a binary tree of VwNode rectangles
 * whose leaves are either packed images or free space. addNode resolves a key and a bitmap,
 * returns a node already packed under that key, and otherwise fills an empty root, picks the
 * smallest free leaf, or grows the tree right or down. divideNode is the single place that splits
 * a leaf, copies pixels into bitmapData_ and records the key in nodes and _packOrder.
 * getAtlasFrames and getLibGdxData later walk those keys in packing order. init must run before
 * packing, because the root is only made there.
 */
#include "velder/graphics/atlas/VwAtlas.h"

#include <algorithm>
#include <limits>

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwAssets.h"
#include "velder/graphics/VwBitmapDataUtil.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using platform::BitmapData;
using runtime::make;
using runtime::Ref;

// Shared scratch objects: each copy in divideNode and expandBitmapData overwrites them, so they
// carry no value from one call to the next.
platform::Point VwAtlas::point;
platform::Matrix VwAtlas::matrix;
// Only read when the constructor receives a null size point.
Ref<VwPoint> VwAtlas::defaultMinSize = make<VwPoint>(128, 128);
Ref<VwPoint> VwAtlas::defaultMaxSize = make<VwPoint>(1024, 1024);

namespace {

// The state switch's signal, as the base every signal shares: the atlas never reads the state.
VwBaseSignal& stateSignal() { return *VwG::signals->preStateCreate.signal(); }

// Widened to 64 bits so the product of two 32-bit sides cannot overflow.
int64_t area(const VwNode& node) { return int64_t(node.get_width()) * node.get_height(); }

}  // namespace

// Converts with runtime::toInt and returns the smallest power of two at or above it. For example,
// 100 gives 128, 128 stays 128, and zero or a negative number gives 1.
int32_t VwAtlas::getNextPowerOfTwo(double number) {
    const int32_t n = runtime::toInt(number);
    if (n > 0 && (n & (n - 1)) == 0) return n;
    // Doubling past 2^30 would overflow a 32-bit int, so larger values are returned as they are.
    if (n > (1 << 30)) return n;  // no 32-bit power of two above it
    int32_t result = 1;
    while (result < n) result <<= 1;
    return result;
}

// A minimum is kept only if it does not exceed the current maximum, and a maximum only if it is
// larger than the minimum. Otherwise the maximum falls back to the minimum: min 128 with max 100
// gives a maximum of 128.
VwAtlas::VwAtlas(const std::string& name, bool powerOfTwo, int32_t border, bool rotate, const Ref<VwPoint>& minSize,
                 const Ref<VwPoint>& maxSize)
    : name(name) {
    // The root does not exist yet, so this only stores the flag.
    set_powerOfTwo(powerOfTwo);
    this->border = border;
    const VwPoint& min = minSize ? *minSize : *defaultMinSize;
    const VwPoint& max = maxSize ? *maxSize : *defaultMaxSize;
    const int32_t w = runtime::toInt(min.x()), h = runtime::toInt(min.y());
    if (w <= maxWidth_) minWidth_ = w;
    if (h <= maxHeight_) minHeight_ = h;
    const int32_t maxW = max.x() > min.x() ? runtime::toInt(max.x()) : minWidth_;
    const int32_t maxH = max.y() > min.y() ? runtime::toInt(max.y()) : minHeight_;
    if (maxW >= minWidth_) maxWidth_ = maxW;
    if (maxH >= minHeight_) maxHeight_ = maxH;
    allowRotation = rotate;
}

// The root takes a reference to this atlas, so it is made here rather than in the constructor. The
// state-switch listener is only added when the signals exist.
void VwAtlas::init() {
    initRoot();
    if (VwG::signals) stateSignal().addValue(onClearListener());
}

// The root starts empty, with no left child, at the minimum size, so the first addNode goes
// through insertFirstNodeInRoot.
void VwAtlas::initRoot() {
    int32_t w = minWidth_, h = minHeight_;
    if (powerOfTwo_) {
        w = getNextPowerOfTwo(w);
        h = getNextPowerOfTwo(h);
    }
    root = make<VwNode>(VwRect::get(0, 0, w, h), Ref<VwAtlas>(this));
}

// A maximum of zero or below puts no limit on that axis. The 64-bit parameters let expand compare
// grown sums without overflow.
bool VwAtlas::exceedsMaximum(int64_t width, int64_t height) const {
    return (maxWidth_ > 0 && width > maxWidth_) || (maxHeight_ > 0 && height > maxHeight_);
}

Ref<VwNode> VwAtlas::addNode(const runtime::Dynamic& graphic, const std::optional<std::string>& key) {
    if (!root) return nullptr;  // destroyed
    const auto k = VwAssets::resolveKey(graphic, key);
    if (!k) return nullptr;
    // A key that is already packed returns its node without reading the bitmap, so a different
    // image under the same key is never packed.
    if (auto found = getNode(*k)) return found;
    auto data = VwAssets::resolveBitmapData(graphic);
    if (!data) return nullptr;
    // A root with no left child holds nothing yet.
    if (!root->left) return insertFirstNodeInRoot(data, *k);
    if (!root->right) {
        // A root left without a second part (wrapped after a refusal, or enlarged while empty)
        // may still have free leaves that hold the image when the atlas cannot grow.
        if (auto node = expand(data, *k)) return node;
        return tryInsert(data, *k);
    }
    // With both children present, expand would refuse. After a failed search, wrapRoot gives the
    // root a single child so that expand can grow it.
    if (auto node = tryInsert(data, *k)) return node;
    wrapRoot();
    return expand(data, *k);
}

Ref<VwNode> VwAtlas::getNode(const std::string& key) const {
    auto it = nodes.find(key);
    return it == nodes.end() ? nullptr : it->second;
}

// Sizes the empty root around the first image. For example, 100x40 with border 1 becomes 101x41,
// rounds to 128x64, and is raised to the 128x128 minimum. It is rounded again because the minimum
// itself may not be a power of two.
Ref<VwNode> VwAtlas::insertFirstNodeInRoot(const Ref<BitmapData>& data, const std::string& key) {
    if (root->left) return nullptr;
    const int32_t insertWidth = data->get_width() + border, insertHeight = data->get_height() + border;
    int32_t w = insertWidth, h = insertHeight;
    if (powerOfTwo_) {
        w = getNextPowerOfTwo(w);
        h = getNextPowerOfTwo(h);
    }
    w = std::max(minWidth_, w);
    h = std::max(minHeight_, h);
    if (powerOfTwo_) {
        w = getNextPowerOfTwo(w);
        h = getNextPowerOfTwo(h);
    }
    // On refusal the root keeps its size and nothing is packed.
    if (exceedsMaximum(w, h)) return nullptr;
    root->set_width(w);
    root->set_height(h);
    return divideNode(root, insertWidth, insertHeight, needToDivideHorizontally(*root, insertWidth, insertHeight), data,
                      key);
}

// The border is added once to each side. The turned placement wins only when the upright search
// found nothing or the turned leaf is strictly smaller, so ties stay upright.
Ref<VwNode> VwAtlas::tryInsert(const Ref<BitmapData>& data, const std::string& key) {
    int32_t insertWidth = data->get_width() + border, insertHeight = data->get_height() + border;
    bool rotated = false;
    auto node = findNodeToInsert(insertWidth, insertHeight);
    if (allowRotation) {
        auto turned = findNodeToInsert(insertHeight, insertWidth);
        if (turned && (!node || area(*node) > area(*turned))) {
            node = turned;
            std::swap(insertWidth, insertHeight);
            rotated = true;
        }
    }
    if (!node) return nullptr;
    return divideNode(node, insertWidth, insertHeight, needToDivideHorizontally(*node, insertWidth, insertHeight), data,
                      key, rotated);
}

// Depth-first walk with an explicit stack. It only descends into children that canPlace accepts,
// and keeps the empty leaf with the least area. Because the comparison is strict, the first leaf
// visited among equal areas wins, left before right.
Ref<VwNode> VwAtlas::findNodeToInsert(int32_t width, int32_t height) const {
    // Any free leaf that fits beats none, whatever the maximum size says.
    Ref<VwNode> best;
    int64_t bestArea = std::numeric_limits<int64_t>::max();
    std::vector<Ref<VwNode>> stack;
    Ref<VwNode> current = root;
    while (current) {
        if (current->get_isEmpty() && current->canPlace(width, height) && area(*current) < bestArea) {
            best = current;
            bestArea = area(*current);
        }
        const bool rightFits = current->right && current->right->canPlace(width, height);
        const bool leftFits = current->left && current->left->canPlace(width, height);
        // Both children fit, so the right one waits on the stack while the left is explored first.
        if (leftFits && rightFits) {
            stack.push_back(current->right);
            current = current->left;
        } else if (leftFits) {
            current = current->left;
        } else if (rightFits) {
            current = current->right;
        } else if (!stack.empty()) {
            current = stack.back();
            stack.pop_back();
        } else {
            current = nullptr;
        }
    }
    return best;
}

// True when the leftover width exceeds the leftover height. For a 101x41 image in a 128x128 leaf,
// 27 > 87 is false, so the leaf is cut into a top band.
bool VwAtlas::needToDivideHorizontally(const VwNode& node, int32_t width, int32_t height) {
    return node.get_width() - width > node.get_height() - height;
}

// The leaf gets left = first, the strip that holds the image, and right = second, the remainder if
// there is any. The strip gets left = image and right = rest. Called without key or data, it only
// builds that shape, which expandRoot and set_powerOfTwo use to slot an old root into the image
// position.
Ref<VwNode> VwAtlas::divideNode(const Ref<VwNode>& node, int32_t insertWidth, int32_t insertHeight, bool horizontally,
                                const Ref<BitmapData>& data, const std::optional<std::string>& key, bool rotated) {
    if (!node) return nullptr;
    const Ref<VwAtlas> self(this);
    const int32_t x = node->get_x(), y = node->get_y(), w = node->get_width(), h = node->get_height();
    Ref<VwNode> first, second, image, rest;
    // Horizontally: the strip is a full-height column as wide as the image, with the remainder to
    // its right. Otherwise the strip is a full-width band as tall as the image, with the remainder
    // below.
    if (horizontally) {
        first = make<VwNode>(VwRect::get(x, y, insertWidth, h), self);
        if (w - insertWidth > 0) second = make<VwNode>(VwRect::get(x + insertWidth, y, w - insertWidth, h), self);
        image = make<VwNode>(VwRect::get(x, y, insertWidth, insertHeight), self, key.has_value(), key, rotated);
        if (first->get_height() - insertHeight > 0)
            rest =
                make<VwNode>(VwRect::get(x, y + insertHeight, insertWidth, first->get_height() - insertHeight), self);
    } else {
        first = make<VwNode>(VwRect::get(x, y, w, insertHeight), self);
        if (h - insertHeight > 0) second = make<VwNode>(VwRect::get(x, y + insertHeight, w, h - insertHeight), self);
        image = make<VwNode>(VwRect::get(x, y, insertWidth, insertHeight), self, key.has_value(), key, rotated);
        if (first->get_width() - insertWidth > 0)
            rest = make<VwNode>(VwRect::get(x + insertWidth, y, first->get_width() - insertWidth, insertHeight), self);
    }
    first->left = image;
    first->right = rest;
    node->left = first;
    node->right = second;
    // The bitmap is grown to the root size first so the target position lies inside it.
    if (key && data) {
        expandBitmapData();
        if (!rotated) {
            point.setTo(image->get_x(), image->get_y());
            // Only the image's own rectangle is written, so the border strip along the node's
            // right and bottom keeps what the atlas bitmap held there.
            bitmapData_->copyPixels(*data, data->get_rect(), point);
        } else {
            // A quarter turn clockwise, written out so that it stays an exact exchange of axes.
            matrix.setTo(0, 1, -1, 0, data->get_height() + image->get_x(), image->get_y());
            bitmapData_->draw(*data, &matrix);
        }
        // This does nothing until the graphic exists; getAtlasFrames catches up later through
        // _packOrder.
        addNodeToAtlasFrames(image);
        nodes[*key] = image;
        _packOrder.push_back(*key);
    }
    return image;
}

// Only grows a root that has no right child. Four sizes are weighed: grown right or down, upright
// or turned, each rounded when power-of-two is on and checked against the maximum. For a 128x128
// root and a 64x200 image with border 1, growing right gives 193x201 (38793) and growing down
// gives 128x329 (42112), so it grows right.
Ref<VwNode> VwAtlas::expand(const Ref<BitmapData>& data, const std::string& key) {
    if (root->right) return nullptr;
    int32_t insertWidth = data->get_width() + border, insertHeight = data->get_height() + border;
    const int32_t rootWidth = root->get_width(), rootHeight = root->get_height();
    struct Candidate {
        int64_t width, height, area = 0;
        bool usable = false;
    };
    Candidate right{int64_t(rootWidth) + insertWidth, std::max(rootHeight, insertHeight)};
    Candidate down{std::max(rootWidth, insertWidth), int64_t(rootHeight) + insertHeight};
    Candidate rightTurned{int64_t(rootWidth) + insertHeight, std::max(rootHeight, insertWidth)};
    Candidate downTurned{std::max(rootWidth, insertHeight), int64_t(rootHeight) + insertWidth};
    for (Candidate* c : {&right, &down, &rightTurned, &downTurned}) {
        if (powerOfTwo_) {
            c->width = getNextPowerOfTwo(double(c->width));
            c->height = getNextPowerOfTwo(double(c->height));
        }
        c->usable = !exceedsMaximum(c->width, c->height);
        c->area = c->width * c->height;
    }
    rightTurned.usable = rightTurned.usable && allowRotation;
    downTurned.usable = downTurned.usable && allowRotation;
    if (!right.usable && !down.usable && !rightTurned.usable && !downTurned.usable) return nullptr;
    bool rightRotated = false, downRotated = false;
    // A turned size replaces the upright one in its direction when the upright is unusable or
    // strictly larger.
    if (rightTurned.usable && (!right.usable || right.area > rightTurned.area)) {
        right = rightTurned;
        rightRotated = true;
    }
    if (downTurned.usable && (!down.usable || down.area > downTurned.area)) {
        down = downTurned;
        downRotated = true;
    }
    // An unusable direction gets an area above the usable one so the comparison below cannot pick
    // it.
    if (right.usable && !down.usable) down.area = right.area + 1;
    if (down.usable && !right.usable) right.area = down.area + 1;

    Ref<VwNode> node;
    // Down is taken only when strictly smaller; ties grow right.
    if (down.area < right.area) {
        if (downRotated) std::swap(insertWidth, insertHeight);
        // The first expandRoot grows to exactly the needed size so the new right part matches the
        // image. The second then wraps the tree again at the rounded candidate size, and does
        // nothing when rounding added nothing.
        expandRoot(std::max(rootWidth, insertWidth), rootHeight + insertHeight, false);
        node = divideNode(root->right, insertWidth, insertHeight, true, data, key, downRotated);
        expandRoot(int32_t(down.width), int32_t(down.height), false, true);
    } else {
        if (rightRotated) std::swap(insertWidth, insertHeight);
        expandRoot(rootWidth + insertWidth, std::max(rootHeight, insertHeight), true);
        node = divideNode(root->right, insertWidth, insertHeight, true, data, key, rightRotated);
        expandRoot(int32_t(right.width), int32_t(right.height), false, true);
    }
    return node;
}

// Grows only if at least one side gets larger. The old tree replaces the placeholder image node of
// the new root's split, so all its nodes keep their coordinates. With decide, the split direction
// comes from the leftover space instead of the caller.
void VwAtlas::expandRoot(int32_t newWidth, int32_t newHeight, bool horizontally, bool decide) {
    if (newWidth <= root->get_width() && newHeight <= root->get_height()) return;
    const Ref<VwNode> old = root;
    root = make<VwNode>(VwRect::get(0, 0, newWidth, newHeight), Ref<VwAtlas>(this));
    if (decide) horizontally = needToDivideHorizontally(*root, old->get_width(), old->get_height());
    divideNode(root, old->get_width(), old->get_height(), horizontally);
    root->left->left = old;
}

// Same-size root with the old tree as its only child. This leaves root->right null for expand,
// while the old free leaves stay reachable through left.
void VwAtlas::wrapRoot() {
    const Ref<VwNode> old = root;
    root = make<VwNode>(VwRect::get(0, 0, old->get_width(), old->get_height()), Ref<VwAtlas>(this));
    root->left = old;
}

// Reallocates only when the size changed. The old pixels are copied to the origin, which is valid
// because the tree grows only right and down, so packed images keep their positions.
void VwAtlas::expandBitmapData() {
    const int32_t w = root->get_width(), h = root->get_height();
    if (bitmapData_ && bitmapData_->get_width() == w && bitmapData_->get_height() == h) return;
    auto fresh = make<BitmapData>(w, h, true, 0);
    if (bitmapData_) {
        point.setTo(0, 0);
        fresh->copyPixels(*bitmapData_, bitmapData_->get_rect(), point);
    }
    VwDestroyUtil::dispose(bitmapData_);
    // Going through the setter also swaps the bitmap of an existing graphic.
    set_bitmapData(fresh);
}

Ref<BitmapData> VwAtlas::set_bitmapData(const Ref<BitmapData>& value) {
    bitmapData_ = value;
    // A null bitmap leaves the graphic untouched.
    if (value && _graphic) _graphic->set_bitmap(value);
    return value;
}

bool VwAtlas::set_persist(bool value) {
    persist_ = value;
    if (_graphic) _graphic->persist = value;
    return value;
}

Ref<VwGraphic> VwAtlas::get_graphic() {
    // Made lazily and cached under the atlas name, and only once there are pixels to hold.
    if (!_graphic && bitmapData_) {
        _graphic = VwG::bitmap->add(runtime::Dynamic(bitmapData_), false, name);
        if (_graphic) {
            _graphic->persist = persist_;
            // The atlas owns its graphic: sprites letting go of packed images must not dispose it.
            _graphic->set_destroyOnNoUse(false);
        }
    }
    return _graphic;
}

// Reuses the graphic's atlas collection or makes one, then offers every packed key in order.
// addNodeToAtlasFrames skips keys already present, so repeated calls add nothing twice.
Ref<VwAtlasFrames> VwAtlas::getAtlasFrames() {
    auto graphic = get_graphic();
    if (!graphic) return nullptr;
    auto frames = runtime::cast<VwAtlasFrames>(graphic->get_atlasFrames());
    if (!frames) frames = make<VwAtlasFrames>(graphic);
    for (const std::string& key : _packOrder) addNodeToAtlasFrames(getNode(key));
    return frames;
}

void VwAtlas::addNodeToAtlasFrames(const Ref<VwNode>& node) {
    if (!_graphic || !node || !node->filled) return;
    auto frames = _graphic->get_atlasFrames();
    if (!frames || frames->framesHash.count(node->key)) return;
    // The frame excludes the border. A rotated node reports its source size swapped back with an
    // angle of −90: a turned 30x10 image with border 1 sits in an 11x31 node and becomes a 10x30
    // frame of source size 30x10.
    const int32_t w = node->get_width() - border, h = node->get_height() - border;
    frames->addAtlasFrame(VwRect::get(node->get_x(), node->get_y(), w, h),
                          node->rotated ? VwPoint::get(h, w) : VwPoint::get(w, h), VwPoint::get(0, 0), node->key,
                          node->rotated ? -90 : 0);
}

// A minimum above the maximum is refused and the old value returned. A larger minimum also grows
// the root.
int32_t VwAtlas::set_minWidth(int32_t value) {
    if (value <= maxWidth_) {
        minWidth_ = value;
        if (value > get_width()) set_width(value);
    }
    return minWidth_;
}

int32_t VwAtlas::set_minHeight(int32_t value) {
    if (value <= maxHeight_) {
        minHeight_ = value;
        if (value > get_height()) set_height(value);
    }
    return minHeight_;
}

// Refused below the minimum or below the current root width, so the packed tree always stays
// within the maximum.
int32_t VwAtlas::set_maxWidth(int32_t value) {
    if (value >= minWidth_ && (!root || value >= root->get_width())) maxWidth_ = value;
    return maxWidth_;
}

int32_t VwAtlas::set_maxHeight(int32_t value) {
    if (value >= minHeight_ && (!root || value >= root->get_height())) maxHeight_ = value;
    return maxHeight_;
}

// Only grows, rounding when power-of-two is on and staying within the maximum. It returns the
// possibly rounded value even when nothing changed.
int32_t VwAtlas::set_width(int32_t value) {
    if (value > get_width()) {
        if (powerOfTwo_) value = getNextPowerOfTwo(value);
        if (value <= maxWidth_ && root && root->get_width() < value) expandRoot(value, root->get_height(), false);
    }
    return value;
}

int32_t VwAtlas::set_height(int32_t value) {
    if (value > get_height()) {
        if (powerOfTwo_) value = getNextPowerOfTwo(value);
        if (value <= maxHeight_ && root && root->get_height() < value) expandRoot(root->get_width(), value, false);
    }
    return value;
}

// Turning the flag on re-roots the tree at rounded sizes, for example 200x128 to 256x128. If that
// exceeds the maximum, it returns false and leaves the flag off. An empty root is replaced
// outright, while a filled one is nested like expandRoot does. Turning it off changes nothing
// else.
bool VwAtlas::set_powerOfTwo(bool value) {
    if (value != powerOfTwo_ && value && root) {
        const int32_t oldWidth = root->get_width(), oldHeight = root->get_height();
        const int32_t w = getNextPowerOfTwo(oldWidth), h = getNextPowerOfTwo(oldHeight);
        if (w != oldWidth || h != oldHeight) {
            if (exceedsMaximum(w, h)) return false;
            const Ref<VwNode> old = root;
            root = make<VwNode>(VwRect::get(0, 0, w, h), Ref<VwAtlas>(this));
            if (old->left) {
                divideNode(root, oldWidth, oldHeight, needToDivideHorizontally(*root, oldWidth, oldHeight));
                root->left->left = old;
            }
        }
    }
    powerOfTwo_ = value;
    return value;
}

// Post-order: children are destroyed before their parent; the recursion is as deep as the tree.
void VwAtlas::deleteSubtree(const Ref<VwNode>& node) {
    if (!node) return;
    deleteSubtree(node->left);
    deleteSubtree(node->right);
    node->destroy();
}

// Keeps the settings and the state listener, and removes the cached graphic under the atlas name.
void VwAtlas::clear() {
    if (!root) return;  // destroyed
    deleteSubtree(root);
    initRoot();
    VwG::bitmap->removeByKey(name);
    bitmapData_ = nullptr;
    nodes.clear();
    _packOrder.clear();
    _graphic = nullptr;
}

// A null root marks the atlas as destroyed; addNode, clear, onClear and
// addNodeWithSpacesAndBorders all check it. The cache entry is only removed if a graphic or bitmap
// was ever made.
void VwAtlas::destroy() {
    _tempStorage.reset();
    deleteSubtree(root);
    root = nullptr;
    if (_graphic || bitmapData_) VwG::bitmap->removeByKey(name);
    bitmapData_ = nullptr;
    nodes.clear();
    _packOrder.clear();
    _graphic = nullptr;
    if (VwG::signals) stateSignal().removeValue(onClearListener());
}

// Used both to add and to remove the state-switch listener.
runtime::Dynamic VwAtlas::onClearListener() {
    return runtime::Dynamic(runtime::bindMethod<runtime::Dynamic(const runtime::Args&)>(this, &VwAtlas::onClear));
}

// A non-persistent atlas is destroyed on every switch. A persistent one is destroyed only when its
// graphic exists and has no users left.
runtime::Dynamic VwAtlas::onClear(const runtime::Args&) {
    if (!root) return {};
    if (!persist_ || (_graphic && _graphic->get_useCount() <= 0)) destroy();
    return {};
}

// --- batches, tile sheets and export

Ref<VwAtlas> VwAtlas::createQueue() {
    // Discards anything already queued.
    _tempStorage.emplace();
    return Ref<VwAtlas>(this);
}

Ref<VwAtlas> VwAtlas::addToQueue(const Ref<BitmapData>& data, const std::string& key) {
    if (!_tempStorage) _tempStorage.emplace();
    _tempStorage->push_back(make<AtlasObject>(data, key));
    return Ref<VwAtlas>(this);
}

Ref<VwAtlas> VwAtlas::generateFromQueue() {
    // Does nothing without a queue; addFromAtlasObjects empties the queue afterwards.
    if (_tempStorage) addFromAtlasObjects(*_tempStorage);
    return Ref<VwAtlas>(this);
}

// Negative means a goes first. With rotation, images are ordered by area, largest first; otherwise
// by width, then height. For 40x10 and 30x20, rotation puts 30x20 first (600 > 400), and without
// it 40x10 goes first.
int32_t VwAtlas::bitmapSorter(const Ref<AtlasObject>& a, const Ref<AtlasObject>& b) const {
    const BitmapData &x = *a->bmd, &y = *b->bmd;
    if (allowRotation) return y.get_width() * y.get_height() - x.get_width() * x.get_height();
    if (x.get_width() == y.get_width()) return y.get_height() - x.get_height();
    return y.get_width() - x.get_width();
}

void VwAtlas::addFromAtlasObjects(std::vector<Ref<AtlasObject>>& objects) {
    // The sort is stable, so images that compare equal keep their queue order. It sorts the given
    // list in place, and images addNode refuses are skipped.
    std::stable_sort(objects.begin(), objects.end(),
                     [this](const Ref<AtlasObject>& a, const Ref<AtlasObject>& b) { return bitmapSorter(a, b) < 0; });
    for (const auto& object : objects) addNode(runtime::Dynamic(object->bmd), object->keyStr);
    _tempStorage.reset();
}

Ref<VwAtlas> VwAtlas::addNodes(const std::vector<Ref<BitmapData>>& bitmaps, const std::vector<std::string>& keys) {
    if (bitmaps.size() != keys.size()) return nullptr;
    // Replaces any queued images with this batch.
    _tempStorage.emplace();
    for (size_t i = 0; i < bitmaps.size(); ++i) _tempStorage->push_back(make<AtlasObject>(bitmaps[i], keys[i]));
    addFromAtlasObjects(*_tempStorage);
    return Ref<VwAtlas>(this);
}

Ref<VwTileFrames> VwAtlas::addNodeWithSpacesAndBorders(const runtime::Dynamic& graphic,
                                                       const std::optional<std::string>& key,
                                                       const Ref<VwPoint>& tileSize, const Ref<VwPoint>& tileSpacing,
                                                       const Ref<VwPoint>& tileBorder, const Ref<VwRect>& region) {
    if (!root) return nullptr;
    auto k = VwAssets::resolveKey(graphic, key);
    if (!k) return nullptr;
    // The key encodes the tile settings, so one sheet with different settings is packed once per
    // combination.
    const std::string extended = VwG::bitmap->getKeyWithSpacesAndBorders(*k, tileSize, tileSpacing, tileBorder, region);
    auto node = getNode(extended);
    if (!node) {
        auto data = VwAssets::resolveBitmapData(graphic);
        if (!data) return nullptr;
        data = VwBitmapDataUtil::addSpacesAndBorders(data, tileSize, tileSpacing, tileBorder, region);
        node = addNode(runtime::Dynamic(data), extended);
        if (!node) return nullptr;
    }
    // The packed tiles include the extruded border on both sides: a 16x16 tile with a 2x2 border
    // becomes 20x20.
    if (tileBorder) tileSize->set(tileSize->x() + 2 * tileBorder->x(), tileSize->y() + 2 * tileBorder->y());
    return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

std::string VwAtlas::getLibGdxData() const {
    // Sizes here are node sizes with the border included, unlike the frames, and rotated nodes are
    // written with their sides swapped back.
    std::string text = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const std::string& key : _packOrder) {
        const VwNode& node = *getNode(key);
        const int32_t w = node.rotated ? node.get_height() : node.get_width();
        const int32_t h = node.rotated ? node.get_width() : node.get_height();
        const std::string size = std::to_string(w) + ", " + std::to_string(h);
        text += node.key + "\n  rotate: " + (node.rotated ? "true" : "false") +
                "\n  xy: " + std::to_string(node.get_x()) + ", " + std::to_string(node.get_y()) + "\nsize: " + size +
                "\norig: " + size + "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

// Registers the atlas with the runtime class system under its dotted name, with its fields,
// properties and methods.
RUNTIME_DEFINE_CLASS(VwAtlas) {
    return runtime::ClassBuilder<Self>("velder.graphics.atlas.VwAtlas", &runtime::Object::staticClass())
        .constructor<std::string, bool, int32_t, bool, Ref<VwPoint>, Ref<VwPoint>>()
        .field(RT(root))
        .field(RT(name))
        .field(RT(border))
        .field(RT(allowRotation))
        .property(RT_PROP(bitmapData))
        .property(RT_PROP(persist))
        .property(RT_PROP(minWidth))
        .property(RT_PROP(minHeight))
        .property(RT_PROP(maxWidth))
        .property(RT_PROP(maxHeight))
        .property(RT_PROP(powerOfTwo))
        .accessors(RT_GETTER(width))
        .accessors(RT_GETTER(height))
        .accessors(RT_GETTER(graphic))
        .field(RT(_graphic))
        .method(RT(addNode))
        .method(RT(getNode))
        .method(RT(hasNodeWithName))
        .method(RT(getAtlasFrames))
        .method(RT(createQueue))
        .method(RT(addToQueue))
        .method(RT(generateFromQueue))
        .method(RT(bitmapSorter))
        .method(RT(addNodes))
        .method(RT(addNodeWithSpacesAndBorders))
        .method(RT(getLibGdxData))
        .method(RT(clear))
        .method(RT(destroy))
        .staticField(RT(defaultMinSize))
        .staticField(RT(defaultMaxSize))
        .staticFunction(RT(getNextPowerOfTwo));
}

// Registers the queue entry with the runtime class system, with its bitmap and key fields.
RUNTIME_DEFINE_CLASS(AtlasObject) {
    return runtime::ClassBuilder<Self>("velder.graphics.atlas.AtlasObject", &runtime::Object::staticClass())
        .constructor<Ref<BitmapData>, std::string>()
        .field(RT(bmd))
        .field(RT(keyStr));
}

}  // namespace velder
