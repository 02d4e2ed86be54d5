/*
 * Maps each member pointer of one group list to the first slot holding it and to how many slots
 * hold it, in an open-addressing hash table, and keeps a lower bound for free slots. The group
 * reports writes in place through placed and emptied; anything the index cannot follow cheaply
 * makes it stale, and the next question rebuilds it from the list.
 */
#include "velder/group/VwMemberIndex.h"

#include <algorithm>
#include <bit>

namespace velder {

int32_t VwMemberIndex::slotOf(const MemberListRef& list, const VwBasic* member) {
    if (!list || !member) return -1;
    if (!describes(list)) rebuild(list);
    const Entry* entry = find(member);
    if (!entry) return -1;
    // A recorded slot is trusted only once the list is seen to hold the member there; otherwise
    // one rebuild and one more lookup follow.
    if ((*list)[entry->slot].get() == member) return entry->slot;
    // The slot was written from outside the group.
    rebuild(list);
    entry = find(member);
    return entry ? entry->slot : -1;
}

int32_t VwMemberIndex::firstEmpty(const MemberListRef& list, int32_t end) {
    if (!list) return -1;
    if (!describes(list)) rebuild(list);
    end = std::min(end, static_cast<int32_t>(list->size()));
    // Example: firstFree_ 2, end 6, slots 2 and 3 filled, slot 4 empty: returns 4 and remembers
    // it; a scan that finds only members moves firstFree_ to end.
    for (int32_t i = firstFree_; i < end; ++i)
        if (!(*list)[i]) return firstFree_ = i;
    firstFree_ = std::max(firstFree_, end);
    return -1;
}

void VwMemberIndex::placed(const MemberListRef& list, const VwBasic* member, int32_t slot) {
    if (!member || !describes(list)) return invalidate();
    listSize_ = list->size();
    Entry& entry = insert(member);
    if (entry.count > 0) return invalidate();  // held twice: let a reading count the slots
    entry.slot = slot;
    entry.count = 1;
}

void VwMemberIndex::emptied(const MemberListRef& list, const VwBasic* member, int32_t slot) {
    if (!member || !describes(list)) return invalidate();
    firstFree_ = std::min(firstFree_, slot);
    Entry* entry = find(member);
    // With the member in more than one slot the record cannot say which slot remains, so the whole
    // table is given up.
    if (!entry || entry->count > 1) return invalidate();
    erase(*entry);
}

bool VwMemberIndex::describes(const MemberListRef& list) const {
    // The same list means the same shared owner, where neither pointer orders before the other; a
    // size change alone also makes the table stale.
    return !stale_ && list && !list_.owner_before(list) && !list.owner_before(list_) && list->size() == listSize_;
}

void VwMemberIndex::rebuild(const MemberListRef& list) {
    // Twice the list size, at least 16, rounded up to a power of two: 20 members give 64 entries,
    // so the table starts at most half full.
    resize(std::bit_ceil(std::max<size_t>(16, list->size() * 2)), false);
    for (size_t i = 0; i < list->size(); ++i) {
        const VwBasic* member = (*list)[i].get();
        if (!member) continue;
        Entry& entry = insert(member);
        if (entry.count++ == 0) entry.slot = static_cast<int32_t>(i);
    }
    list_ = list;
    listSize_ = list->size();
    stale_ = false;
    firstFree_ = 0;
}

size_t VwMemberIndex::home(const VwBasic* member) const {
    // Multiplicative hash keeping only the top bits: with 64 entries shift_ is 58, leaving a home
    // from 0 to 63.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(member) * 0x9E3779B97F4A7C15ull) >> shift_);
}

VwMemberIndex::Entry* VwMemberIndex::find(const VwBasic* member) {
    if (table_.empty()) return nullptr;
    const size_t mask = table_.size() - 1;
    for (size_t i = home(member);; i = (i + 1) & mask) {
        Entry& entry = table_[i];
        if (entry.member == member) return &entry;
        if (!entry.member) return nullptr;
    }
}

// A new entry comes with a count of 0.
VwMemberIndex::Entry& VwMemberIndex::insert(const VwBasic* member) {
    // Grows before the insert that would pass half full: 16 entries with 8 used double to 32.
    if ((used_ + 1) * 2 > table_.size()) resize(std::max<size_t>(16, table_.size() * 2), true);
    const size_t mask = table_.size() - 1;
    for (size_t i = home(member);; i = (i + 1) & mask) {
        Entry& entry = table_[i];
        if (entry.member == member) return entry;
        if (!entry.member) {
            entry = {member, 0, 0};
            ++used_;
            return entry;
        }
    }
}

// Backward shift: the entries after the hole that could sit in it move up, so that
// every probe still ends at the first empty entry.
void VwMemberIndex::erase(Entry& removed) {
    const size_t mask = table_.size() - 1;
    size_t hole = static_cast<size_t>(&removed - table_.data());
    for (size_t i = (hole + 1) & mask; table_[i].member; i = (i + 1) & mask) {
        const size_t want = home(table_[i].member);
        // Whether the entry's home lies cyclically outside (hole, i]: then it may fill the hole.
        if (((i - want) & mask) >= ((i - hole) & mask)) {
            table_[hole] = table_[i];
            hole = i;
        }
    }
    table_[hole] = {};
    --used_;
}

void VwMemberIndex::resize(size_t capacity, bool keep) {
    std::vector<Entry> old;
    old.swap(table_);
    table_.assign(capacity, {});
    shift_ = 64 - std::countr_zero(capacity);
    used_ = 0;
    if (!keep) return;
    // Entries are copied whole, keeping slot and count; reinserting cannot grow the table again,
    // since it is already the larger one.
    for (const Entry& entry : old)
        if (entry.member) insert(entry.member) = entry;
}

}  // namespace velder
