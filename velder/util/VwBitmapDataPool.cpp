/*
 * Keeps spare bitmaps in a static doubly linked list, with the newest at _head, the oldest at
 * _tail, and length counting the nodes. put pushes at the head after evicting the tail when the
 * pool is full. get walks from the head to the first bitmap that fits and unlinks it. evictTail
 * unlinks and disposes the oldest. Unlinked nodes go onto a spare_ chain that put reuses, so nodes
 * are recycled rather than allocated again.
 */
#include "velder/util/VwBitmapDataPool.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

using platform::BitmapData;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(VwBitmapDataPoolNode) {
    return runtime::ClassBuilder<Self>("velder.util._VwBitmapDataPool.VwBitmapDataPoolNode",
                                       &runtime::Object::staticClass())
        .constructor<Ref<BitmapData>, Self*, Ref<Self>>()
        .field(RT(bmd))
        .field(RT(prev))
        .field(RT(next));
}

// The defaults list gives get's third argument, transparent, the default true for calls by name.
RUNTIME_DEFINE_CLASS(VwBitmapDataPool) {
    return runtime::ClassBuilder<Self>("velder.util.VwBitmapDataPool", &runtime::Object::staticClass())
        .staticProperty(RT_PROP(maxLength))
        .staticField(RT(length))
        .staticField(RT(_head))
        .staticField(RT(_tail))
        .staticFunction(RT(get), {runtime::Dynamic(), runtime::Dynamic(), true})
        .staticFunction(RT(put))
        .staticFunction(RT(clear));
}

Ref<BitmapData> VwBitmapDataPool::get(int32_t width, int32_t height, bool transparent, std::optional<VwColor> fillColor,
                                      bool exactSize) {
    // Walking from the head finds the most recently returned fitting bitmap first.
    for (VwBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
        const BitmapData& bmd = *node->bmd;
        // Larger bitmaps are accepted: asking for 32×32 may return a 64×64 one, but the
        // transparency must match.
        if (bmd.get_transparent() != transparent || bmd.get_width() < width || bmd.get_height() < height) continue;
        if (exactSize && (bmd.get_width() != width || bmd.get_height() != height)) continue;
        Ref<BitmapData> taken = node->bmd;
        unlink(node);
        // Only the asked width × height is filled, so a larger pooled bitmap keeps its old pixels
        // outside that rectangle.
        if (fillColor) taken->fillRect(platform::Rectangle(0, 0, width, height), fillColor->value);
        return taken;
    }
    return runtime::make<BitmapData>(width, height, transparent, fillColor.value_or(VwColor(0xFFFFFFFF)).value);
}

void VwBitmapDataPool::put(const Ref<BitmapData>& bmd) {
    // The duplicate check compares bitmap identity over the whole list, one step per pooled
    // bitmap.
    if (!bmd || contains(bmd.get())) return;
    if (maxLength_ <= 0) {
        bmd->dispose();
        return;
    }
    // Evicting before adding keeps length at most maxLength_: with 8 held and a maximum of 8, the
    // oldest goes and the count returns to 8.
    if (length >= maxLength_) evictTail();
    Ref<VwBitmapDataPoolNode> node = spare_;
    if (node) {
        // Spares are chained through next; a reused node is reset to hold the new bitmap at the
        // head.
        spare_ = node->next;
        node->bmd = bmd;
        node->prev = nullptr;
        node->next = _head;
    } else {
        node = runtime::make<VwBitmapDataPoolNode>(bmd, nullptr, _head);
    }
    // On an empty list the new node is both head and tail.
    if (_head)
        _head->prev = node.get();
    else
        _tail = node;
    _head = node;
    ++length;
}

// Each eviction disposes a bitmap and moves its node to the spare chain.
void VwBitmapDataPool::clear() {
    while (_tail) evictTail();
}

// Lowering the maximum from 8 to 3 with 5 held evicts the 2 oldest; a negative value evicts all.
// The value is returned even when it is unchanged.
int32_t VwBitmapDataPool::set_maxLength(int32_t value) {
    if (value != maxLength_) {
        while (length > value && _tail) evictTail();
        maxLength_ = value;
    }
    return value;
}

void VwBitmapDataPool::evictTail() {
    // The bitmap is taken first because unlink clears node->bmd.
    Ref<BitmapData> bmd = _tail->bmd;
    unlink(_tail.get());
    bmd->dispose();
}

// Takes the node out of the list and keeps it as a spare.
void VwBitmapDataPool::unlink(VwBitmapDataPoolNode* node) {
    // held keeps the node alive while the head or a neighbour's next stops referring to it, until
    // it is moved onto the spare chain.
    Ref<VwBitmapDataPoolNode> held(node);
    if (node->prev)
        node->prev->next = node->next;
    else
        _head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        _tail = Ref<VwBitmapDataPoolNode>(node->prev);
    --length;
    // A spare holds no bitmap and no links except the spare chain through next.
    node->bmd = nullptr;
    node->prev = nullptr;
    node->next = spare_;
    spare_ = held;
}

// Matches by pointer identity, not by pixel content.
bool VwBitmapDataPool::contains(const BitmapData* bmd) {
    for (VwBitmapDataPoolNode* node = _head.get(); node; node = node->next.get())
        if (node->bmd.get() == bmd) return true;
    return false;
}

}  // namespace velder
