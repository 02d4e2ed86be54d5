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
    // The group emptied the member's first slot of the list.
    void emptied(const MemberListRef& list, const VwBasic* member, int32_t slot);
    // The slots moved: the list is read again on the next question.
    void invalidate() { stale_ = true; }

private:
    struct Entry {
        const VwBasic* member = nullptr;
        int32_t slot = 0;
        int32_t count = 0;  // slots holding the member
    };

    bool describes(const MemberListRef& list) const;
    void rebuild(const MemberListRef& list);
    size_t home(const VwBasic* member) const;
    Entry* find(const VwBasic* member);
    Entry& insert(const VwBasic* member);
    void erase(Entry& entry);
    void resize(size_t capacity, bool keep);

    std::vector<Entry> table_;  // open addressing, linear probing, at most half full
    size_t used_ = 0;
    int shift_ = 64;
    std::weak_ptr<MemberList> list_;  // held weakly: its identity stays unique while described
    size_t listSize_ = 0;
    bool stale_ = true;
    int32_t firstFree_ = 0;  // every slot below it holds a member
};

}  // namespace velder
