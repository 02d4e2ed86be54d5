#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "velder/VwBasic.h"

namespace velder {

// Where each member of a group's list sits and from where its empty slots may start, so
// that a group tests membership and finds a free slot without a search. It describes one
// list: asked about another list, about one whose size changed or about a slot that no
// longer holds what it recorded, it reads the list again first.
class VwMemberIndex {
public:
    using MemberList = std::vector<runtime::Ref<VwBasic>>;
    using MemberListRef = std::shared_ptr<MemberList>;

    // The first slot of the list holding the member, or -1 (also for null).
    int32_t slotOf(const MemberListRef& list, const VwBasic* member);
    // The first empty slot below end, or -1.
    int32_t firstEmpty(const MemberListRef& list, int32_t end);
    // The group put the member into a slot of the list.
    void placed(const MemberListRef& list, const VwBasic* member, int32_t slot);
    // The group put the member into a new slot at the end of the list.
    void appended(const MemberListRef& list, const VwBasic* member);
    // The group is about to empty the member's first slot of the list.
    void emptying(const MemberListRef& list, const VwBasic* member, int32_t slot);
    // The slots moved: the list is read again on the next question.
    void invalidate() { stale_ = true; }

private:
    static constexpr int32_t EMPTY = -1;

    bool describes(const MemberListRef& list) const;
    void rebuild(const MemberListRef& list);
    size_t home(const VwBasic* member) const;
    // The table entry holding the member's slot, or the empty entry where it would go.
    size_t probe(const MemberList& list, const VwBasic* member) const;
    void insert(const MemberList& list, int32_t slot);
    void erase(const MemberList& list, size_t entry);
    void resize(const MemberList& list, size_t capacity);

    // Open addressing, at most half full: each entry a slot of the list (the member is read
    // from there) or EMPTY.
    std::vector<int32_t> table_;
    size_t used_ = 0;
    int shift_ = 64;
    std::weak_ptr<MemberList> list_;  // held weakly: its identity stays unique while described
    size_t listSize_ = 0;
    bool stale_ = true;
    bool repeats_ = false;   // some member holds more than one slot
    int32_t firstFree_ = 0;  // every slot below it holds a member
};

}  // namespace velder
