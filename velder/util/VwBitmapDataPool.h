#pragma once
#include <cstdint>
#include <optional>

#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "velder/util/VwColor.h"

namespace velder {

// One pooled bitmap in the pool's list, newest (toward the head) to oldest (toward the tail).
class VwBitmapDataPoolNode : public runtime::Object {
public:
    RUNTIME_CLASS(VwBitmapDataPoolNode)

    VwBitmapDataPoolNode(runtime::Ref<platform::BitmapData> bmd, VwBitmapDataPoolNode* prev,
                         runtime::Ref<VwBitmapDataPoolNode> next)
        : bmd(std::move(bmd)), prev(prev), next(std::move(next)) {}

    runtime::Ref<platform::BitmapData> bmd;
    // The node given back just after this one; a plain link, the list owns its nodes through `next`.
    VwBitmapDataPoolNode* prev = nullptr;
    runtime::Ref<VwBitmapDataPoolNode> next;
};

// Spare bitmaps for operations that need a scratch bitmap for a moment. `get` hands out the
// most recently returned bitmap that fits; `put` gives one back and evicts (disposes) the oldest
// when the pool is full. A bitmap handed out belongs to its holder until it comes back.
class VwBitmapDataPool : public runtime::Object {
public:
    RUNTIME_CLASS(VwBitmapDataPool)

    // The most bitmaps the pool holds.
    static int32_t maxLength() { return maxLength_; }
    static inline int32_t length = 0;

    // A bitmap of this transparency at least width × height (exactly, with exactSize). A pooled one
    // keeps its old pixels unless a fill colour is given, which fills the asked area only; a new one
    // is filled with the fill colour or opaque white.
    static runtime::Ref<platform::BitmapData> get(int32_t width, int32_t height, bool transparent = true,
                                                  std::optional<VwColor> fillColor = std::nullopt,
                                                  bool exactSize = false);
    // Gives a bitmap to the pool. A bitmap already pooled is not added twice (it would be handed to
    // two holders); with no room at all (maximum 0 or below) the bitmap is disposed at once.
    static void put(const runtime::Ref<platform::BitmapData>& bmd);
    // Disposes every pooled bitmap and empties the pool.
    static void clear();
    // Evicts the oldest bitmaps beyond the new maximum; returns the value.
    static int32_t set_maxLength(int32_t value);

private:
    static void unlink(VwBitmapDataPoolNode* node);
    static void evictTail();
    static bool contains(const platform::BitmapData* bmd);
    // The list's newest and oldest nodes.
    static inline runtime::Ref<VwBitmapDataPoolNode> _head;
    static inline runtime::Ref<VwBitmapDataPoolNode> _tail;
    // Spent nodes kept for the next put, so a warm pool allocates nothing.
    static inline runtime::Ref<VwBitmapDataPoolNode> spare_;

private:
    static inline int32_t maxLength_ = 8;
};

}  // namespace velder
