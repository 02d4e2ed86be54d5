#include "velder/system/VwLinkedList.h"

#include "velder/VwObject.h"

namespace velder {

using runtime::Ref;

Ref<VwLinkedList> VwLinkedList::_cachedListsHead;

namespace {
// Declared after the pool head, so it runs first at exit and unlinks the spares one by one
// rather than through a chain of nested releases.
struct SpareCellsRelease {
    ~SpareCellsRelease() { VwLinkedList::clearCache(); }
} spareCellsRelease;
}  // namespace

Ref<VwLinkedList> VwLinkedList::recycle() {
    if (!_cachedListsHead) return runtime::make<VwLinkedList>();
    Ref<VwLinkedList> cell = std::move(_cachedListsHead);
    _cachedListsHead = std::move(cell->next);  // leaves the cell without a successor
    --_NUM_CACHED_VW_LIST;
    cell->exists = true;
    return cell;
}

void VwLinkedList::clearCache() {
    Ref<VwLinkedList> cell = std::move(_cachedListsHead);
    while (cell) {
        cell->object = nullptr;
        cell = std::move(cell->next);
    }
    _NUM_CACHED_VW_LIST = 0;
}

void VwLinkedList::destroy() {
    if (!exists) return;
    // One walk instead of one nested call per cell: the chain, already in order, is laid
    // on top of the pool as a whole.
    VwLinkedList* last = this;
    for (VwLinkedList* cell = this; cell && cell->exists; cell = cell->next.get()) {
        cell->object = nullptr;
        cell->exists = false;
        ++_NUM_CACHED_VW_LIST;
        last = cell;
    }
    last->next = std::move(_cachedListsHead);
    _cachedListsHead = Ref<VwLinkedList>(this);
}

RUNTIME_DEFINE_CLASS(VwLinkedList) {
    return runtime::ClassBuilder<Self>("velder.system.VwLinkedList", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(object))
        .field(RT(next))
        .field(RT(exists))
        .method(RT(destroy))
        .staticField(RT(_NUM_CACHED_VW_LIST))
        .staticField(RT(_cachedListsHead))
        .staticFunction(RT(recycle))
        .staticFunction(RT(clearCache));
}

}  // namespace velder
