#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/VwArrayUtil.h"
#include "velder/util/VwNullValue.h"

namespace velder {

class VwBasic;

// Sort orders and comparison functions for sorting objects, and the stable sort that
// groups use with them. A comparison is negative when the first argument goes first,
// positive when the second does, 0 when they have no order between them.
class VwSort : public runtime::Object {
public:
    RUNTIME_CLASS(VwSort)

    static constexpr int32_t ASCENDING = -1;
    static constexpr int32_t DESCENDING = 1;

    // `order` when value1 < value2, its negation when value1 > value2, else 0 (NaN included).
    static int32_t byValues(int32_t order, double value1, double value2);

    // By the objects' stored y positions (no getter is called); smaller y first when ASCENDING.
    // It takes group members as they are, so `group->sort(VwSort::byY)` sorts a group: a member
    // without a position (an empty slot, a group) goes after every object, in either order.
    static int32_t byY(int32_t order, const runtime::Ref<VwBasic>& obj1, const runtime::Ref<VwBasic>& obj2);

    // Sorts the array in place with compare(order, a, b). Stable: entries without an order
    // between them keep theirs. Empty (null) entries are never compared and go last. A compare
    // whose answers contradict each other leaves some order, every entry kept.
    template <class T, class Compare>
    static std::vector<T>& sort(std::vector<T>& array, Compare compare, int32_t order = ASCENDING) {
        auto filled = std::stable_partition(array.begin(), array.end(), [](const T& v) { return !isNullValue(v); });
        VwArrayUtil::stableSort(array.begin(), filled,
                                [&](const T& a, const T& b) { return compare(order, a, b) < 0; });
        return array;
    }
};

}  // namespace velder
