#include "velder/util/VwBitmapDataPool.h"

#include "velder/util/RuntimeConverts.h"

namespace velder {

using platform::BitmapData;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(VwBitmapDataPoolNode) {
    using N = VwBitmapDataPoolNode;
    return runtime::ClassBuilder<N>("velder.util._VwBitmapDataPool.VwBitmapDataPoolNode",
                                    &runtime::Object::staticClass())
        .constructor<Ref<BitmapData>, N*, Ref<N>>()
        .field("bmd", &N::bmd)
        .field("prev", &N::prev)
        .field("next", &N::next);
}

RUNTIME_DEFINE_CLASS(VwBitmapDataPool) {
    using P = VwBitmapDataPool;
    return runtime::ClassBuilder<P>("velder.util.VwBitmapDataPool", &runtime::Object::staticClass())
        .staticField("maxLength", &P::maxLength)
        .staticField("length", &P::length)
        .staticField("_head", &P::_head)
        .staticField("_tail", &P::_tail)
        .staticFunction("get", &P::get, {runtime::Dynamic(), runtime::Dynamic(), true, runtime::Dynamic(), false})
        .staticFunction("put", &P::put)
        .staticFunction("clear", &P::clear)
        .staticFunction("set_maxLength", &P::set_maxLength);
}

Ref<BitmapData> VwBitmapDataPool::get(int32_t width, int32_t height, bool transparent, std::optional<VwColor> fillColor,
                                      bool exactSize) {
    for (VwBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
        const BitmapData& bmd = *node->bmd;
        if (bmd.get_transparent() != transparent || bmd.get_width() < width || bmd.get_height() < height) continue;
        if (exactSize && (bmd.get_width() != width || bmd.get_height() != height)) continue;
        Ref<BitmapData> taken = node->bmd;
        unlink(node);
        if (fillColor) taken->fillRect(platform::Rectangle(0, 0, width, height), fillColor->value);
        return taken;
    }
    return runtime::make<BitmapData>(width, height, transparent, fillColor.value_or(VwColor(0xFFFFFFFF)).value);
}

void VwBitmapDataPool::put(const Ref<BitmapData>& bmd) {
    if (!bmd || contains(bmd.get())) return;
    if (maxLength <= 0) {
        bmd->dispose();
        return;
    }
    if (length >= maxLength) evictTail();
    Ref<VwBitmapDataPoolNode> node = spare_;
    if (node) {
        spare_ = node->next;
        node->bmd = bmd;
        node->prev = nullptr;
        node->next = _head;
    } else {
        node = runtime::make<VwBitmapDataPoolNode>(bmd, nullptr, _head);
    }
    if (_head)
        _head->prev = node.get();
    else
        _tail = node;
    _head = node;
    ++length;
}

void VwBitmapDataPool::clear() {
    while (_tail) evictTail();
}

int32_t VwBitmapDataPool::set_maxLength(int32_t value) {
    if (value != maxLength) {
        while (length > value && _tail) evictTail();
        maxLength = value;
    }
    return value;
}

void VwBitmapDataPool::evictTail() {
    Ref<BitmapData> bmd = _tail->bmd;
    unlink(_tail.get());
    bmd->dispose();
}

// Takes the node out of the list and keeps it as a spare.
void VwBitmapDataPool::unlink(VwBitmapDataPoolNode* node) {
    Ref<VwBitmapDataPoolNode> held(node);
    if (node->prev)
        node->prev->next = node->next;
    else
        _head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        _tail = node->prev;
    --length;
    node->bmd = nullptr;
    node->prev = nullptr;
    node->next = spare_;
    spare_ = held;
}

bool VwBitmapDataPool::contains(const BitmapData* bmd) {
    for (VwBitmapDataPoolNode* node = _head.get(); node; node = node->next.get())
        if (node->bmd.get() == bmd) return true;
    return false;
}

}  // namespace velder
