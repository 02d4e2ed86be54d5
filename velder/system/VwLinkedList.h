#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

class VwObject;

// One pooled cell of the quad tree's object lists. Cells come only from recycle and go
// back with destroy, which returns the whole rest of the chain with them.
class VwLinkedList : public runtime::Object {
public:
    RUNTIME_CLASS(VwLinkedList)

    runtime::Ref<VwObject> object;
    runtime::Ref<VwLinkedList> next;
    bool exists = true;

    // A spare cell (exists, no successor), or a new one when the pool is empty.
    static runtime::Ref<VwLinkedList> recycle();
    // Lets go of every spare cell.
    static void clearCache();

    // Gives this cell and every cell after it that is still in use back to the pool, head
    // on top and the rest below in chain order. A cell already returned is left alone.
    void destroy();

private:
    // The spare cells, linked through next, and how many there are.
    static inline int32_t _NUM_CACHED_VW_LIST = 0;
    static runtime::Ref<VwLinkedList> _cachedListsHead;
};

}  // namespace velder
