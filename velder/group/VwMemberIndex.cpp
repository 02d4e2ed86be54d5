#include "velder/group/VwMemberIndex.h"

#include <algorithm>
#include <bit>

namespace velder {

int32_t VwMemberIndex::slotOf(const MemberListRef& list, const VwBasic* member) {
    if (!list || !member) return -1;
    if (!describes(list)) rebuild(list);
    return table_[probe(*list, member)];
}

int32_t VwMemberIndex::firstEmpty(const MemberListRef& list, int32_t end) {
    if (!list) return -1;
    if (!describes(list)) rebuild(list);
    end = std::min(end, static_cast<int32_t>(list->size()));
    for (int32_t i = firstFree_; i < end; ++i)
        if (!(*list)[i]) return firstFree_ = i;
    firstFree_ = std::max(firstFree_, end);
    return -1;
}

void VwMemberIndex::appended(const MemberListRef& list, const VwBasic* member) {
    if (!list || list->empty()) return invalidate();
    ++listSize_;  // as described before the append
    placed(list, member, static_cast<int32_t>(list->size()) - 1);
}

void VwMemberIndex::placed(const MemberListRef& list, const VwBasic* member, int32_t slot) {
    if (!member || !describes(list)) return invalidate();
    const size_t entry = probe(*list, member);
    if (table_[entry] != EMPTY && table_[entry] != slot) return invalidate();  // a second slot: read them all
    if (table_[entry] == EMPTY) insert(*list, slot);
}

void VwMemberIndex::emptying(const MemberListRef& list, const VwBasic* member, int32_t slot) {
    if (!member || !describes(list) || repeats_) return invalidate();
    firstFree_ = std::min(firstFree_, slot);
    const size_t entry = probe(*list, member);
    if (table_[entry] == slot) erase(*list, entry);
}

bool VwMemberIndex::describes(const MemberListRef& list) const {
    return !stale_ && list && !list_.owner_before(list) && !list.owner_before(list_) && list->size() == listSize_;
}

void VwMemberIndex::rebuild(const MemberListRef& list) {
    list_ = list;
    listSize_ = list->size();
    stale_ = false;
    repeats_ = false;
    firstFree_ = 0;
    table_.assign(std::bit_ceil(std::max<size_t>(16, list->size() * 2)), EMPTY);
    shift_ = 64 - std::countr_zero(table_.size());
    used_ = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        const VwBasic* member = (*list)[i].get();
        if (!member) continue;
        if (table_[probe(*list, member)] == EMPTY)
            insert(*list, static_cast<int32_t>(i));
        else
            repeats_ = true;  // the first slot is the one recorded
    }
}

size_t VwMemberIndex::home(const VwBasic* member) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(member) * 0x9E3779B97F4A7C15ull) >> shift_);
}

size_t VwMemberIndex::probe(const MemberList& list, const VwBasic* member) const {
    const size_t mask = table_.size() - 1;
    for (size_t i = home(member);; i = (i + 1) & mask)
        if (table_[i] == EMPTY || list[table_[i]].get() == member) return i;
}

// The member at the slot has no entry yet.
void VwMemberIndex::insert(const MemberList& list, int32_t slot) {
    if ((used_ + 1) * 2 > table_.size()) resize(list, table_.size() * 2);
    table_[probe(list, list[slot].get())] = slot;
    ++used_;
}

// Backward shift: the entries after the hole that could sit in it move up, so that
// every probe still ends at the first empty entry.
void VwMemberIndex::erase(const MemberList& list, size_t hole) {
    const size_t mask = table_.size() - 1;
    for (size_t i = (hole + 1) & mask; table_[i] != EMPTY; i = (i + 1) & mask) {
        const size_t want = home(list[table_[i]].get());
        // Whether the entry's home lies cyclically outside (hole, i]: then it may fill the hole.
        if (((i - want) & mask) >= ((i - hole) & mask)) {
            table_[hole] = table_[i];
            hole = i;
        }
    }
    table_[hole] = EMPTY;
    --used_;
}

void VwMemberIndex::resize(const MemberList& list, size_t capacity) {
    std::vector<int32_t> old(capacity, EMPTY);
    old.swap(table_);
    shift_ = 64 - std::countr_zero(capacity);
    const size_t mask = capacity - 1;
    for (int32_t slot : old) {
        if (slot == EMPTY) continue;
        size_t i = home(list[slot].get());
        while (table_[i] != EMPTY) i = (i + 1) & mask;
        table_[i] = slot;
    }
}

}  // namespace velder
