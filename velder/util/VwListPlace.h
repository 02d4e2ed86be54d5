#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Object.h"

namespace velder {

// Where an item stands in a manager's list, a list that loses an entry by having its last one
// moved into the freed place. While the item is listed once, its place is known (and checked
// against the list), so a removal needs no search and any number of removals in a row take
// linear time; an item listed more than once is searched for, first place first.
class VwListPlace {
public:
    template <class T>
    static void append(std::vector<runtime::Ref<T>>& list, const runtime::Ref<T>& item) {
        VwListPlace& place = item->_listPlace;
        place._index = list.size();
        ++place._listings;
        list.push_back(item);
    }

    // Takes the item's first place out; false when the list does not hold the item.
    template <class T>
    static bool remove(std::vector<runtime::Ref<T>>& list, const runtime::Ref<T>& item) {
        VwListPlace& place = item->_listPlace;
        size_t at = place._listings == 1 ? place._index : list.size();
        if (at >= list.size() || list[at] != item)
            at = static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
        if (at == list.size()) return false;
        --place._listings;
        list[at] = std::move(list.back());
        if (list[at]) list[at]->_listPlace._index = at;
        list.pop_back();
        return true;
    }

    // For a list about to be emptied or dropped.
    template <class T>
    static void forget(const std::vector<runtime::Ref<T>>& list) {
        for (const auto& item : list)
            if (item) --item->_listPlace._listings;
    }

private:
    size_t _index = 0;
    // The lists the item is in, counted with repeats.
    int32_t _listings = 0;
};

}  // namespace velder
