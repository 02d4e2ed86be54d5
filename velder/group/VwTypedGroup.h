#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/VwCamera.h"
#include "velder/group/VwMemberIndex.h"

namespace velder {

class VwTypedGroupIterator;

template <class T = VwBasic>
class VwTypedGroup;

// The group of any members: the one class behind every typed group (a typed group only
// adds typed views). Members live in an ordered list that may hold empty slots; passes
// walk it by index and read `length` again before every step, so members added during a
// pass are reached in the same pass.
template <>
class VwTypedGroup<VwBasic> : public VwBasic {
public:
    RUNTIME_CLASS(VwTypedGroup)

    using Member = runtime::Ref<VwBasic>;
    using MemberList = std::vector<Member>;
    using MemberListRef = std::shared_ptr<MemberList>;
    using MemberFunction = runtime::Function<void(const Member&)>;
    using MemberFilter = runtime::Function<bool(const Member&)>;
    using MemberFactory = runtime::Function<Member()>;
    using Comparison = runtime::Function<int32_t(int32_t, const Member&, const Member&)>;
    using OverlapCallback = runtime::Function<bool(const Member&, double, double, bool, const runtime::Ref<VwCamera>&)>;

    explicit VwTypedGroup(int32_t maxSize = 0);

    // Null once destroyed. Slots change through the group's calls (or a whole list put in its
    // place), which keep the index of where each member sits.
    MemberListRef members;
    int32_t maxSize() const { return maxSize_; }
    int32_t length = 0;

    Member add(const Member& object);
    Member insert(int32_t position, const Member& object);
    // Without a maximum size: the first killed member (of the class, when one is given), revived,
    // else a new one. With one: new members until the group is full, and only then its members in
    // turn from the first, killed or living.
    Member recycle(const runtime::ClassInfo* objectClass = nullptr, const MemberFactory& factory = nullptr,
                   bool force = false, bool revive = true);
    Member recycleCreateObject(const runtime::ClassInfo* objectClass = nullptr, const MemberFactory& factory = nullptr);
    Member remove(const Member& object, bool splice = false);
    Member replace(const Member& oldObject, const Member& newObject);
    // The comparison sees the list as it was; until it returns, the group refuses every change.
    void sort(const Comparison& comparison, int32_t order = -1);
    Member getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false);
    int32_t getFirstNull();
    Member getFirstExisting();
    Member getFirstAlive();
    Member getFirstDead();
    // -1, not 0, for a group without any member (empty, or only empty slots).
    int32_t countLiving();
    int32_t countDead();
    Member getRandom(int32_t startIndex = 0, int32_t endIndex = 0);
    void clear();
    runtime::Ref<VwTypedGroupIterator> iterator(const MemberFilter& filter = nullptr);
    void forEach(const MemberFunction& function, bool recurse = false);
    void forEachAlive(const MemberFunction& function, bool recurse = false);
    void forEachDead(const MemberFunction& function, bool recurse = false);
    void forEachExists(const MemberFunction& function, bool recurse = false);
    void forEachOfType(const runtime::ClassInfo* objectClass, const MemberFunction& function, bool recurse = false);
    virtual int32_t set_maxSize(int32_t size);

    void update(double elapsed) override;
    void draw() override;
    void kill() override;
    void revive() override;
    void destroy() override;

    // Whether the callback holds for any member of the group (false for no group).
    static bool overlaps(const OverlapCallback& callback, const runtime::Ref<VwTypedGroup>& group, double x, double y,
                         bool inScreenSpace, const runtime::Ref<VwCamera>& camera);
    // The group behind an object: itself for a group, the inner group of a sprite group.
    static runtime::Ref<VwTypedGroup> resolveGroup(const runtime::Ref<VwBasic>& object);

    // The member at an index, or null for an empty slot or an index outside the list.
    VwBasic* at(int32_t index) const {
        return members && index >= 0 && index < static_cast<int32_t>(members->size()) ? (*members)[index].get()
                                                                                      : nullptr;
    }

protected:
    static Member makeMember(const runtime::ClassInfo* objectClass, const MemberFactory& factory);

    // Calls `visit` on every member below `length`, re-reading it before each step. A member
    // the group lets go of meanwhile lives on to the end of the pass (see letGo).
    template <class F>
    void walk(F&& visit) {
        const Pass pass(*this);
        for (int32_t i = 0; members && i < length && i < static_cast<int32_t>(members->size()); ++i)
            if (VwBasic* member = (*members)[i].get()) visit(*member);
    }
    // As walk, handing each member over as a reference of its own, for callers' functions.
    template <class F>
    void walkHeld(F&& visit) {
        walk([&](VwBasic& member) { visit(Member(&member)); });
    }
    template <class Pred>
    Member first(Pred&& pred);
    template <class Pred>
    int32_t count(Pred&& pred);
    template <class Pred>
    void forEachWhere(const MemberFunction& function, bool recurse, Pred&& pred);

    int32_t maxSize_ = 0;

private:
    // Counts the passes under way; the last to end lets go of the members released meanwhile.
    struct Pass {
        explicit Pass(VwTypedGroup& group) : group(group), list(group.members) { ++group._passes; }
        ~Pass() {
            if (--group._passes > 0) return;
            const MemberList released = std::move(group._released);  // freed after the group is done with it
            group._released.clear();
        }
        VwTypedGroup& group;
        const MemberListRef list;  // a list put in the group's place keeps its members for the pass
    };

    // Refusals, each raising an error that names the operation: no change while a sort's
    // comparison runs (it sorts the list as it was); no new member then, nor once the group is
    // destroyed; no member that is this group or holds it, which would make every pass endless.
    void refuseWhileSorting(const char* operation) const;
    void refuseNewMember(const char* operation) const;
    void refuseRing(const Member& object, const char* operation) const;

    // Empties a slot; during a pass its member is kept until the pass ends.
    void letGo(Member& slot);
    // Cuts the list to a size, letting go of the members past it.
    void shrinkTo(size_t size);
    // The slot of a member, or -1.
    int32_t slotOf(const VwBasic* object) { return _index.slotOf(members, object); }

    // Where recycling a full group takes its next member from.
    int32_t _marker = 0;
    // Where each member sits, and from where the slots may be empty.
    VwMemberIndex _index;
    int32_t _passes = 0;
    MemberList _released;
    bool _sorting = false;
};

using VwGroup = VwTypedGroup<VwBasic>;

// A group of members of one class: the same group with typed views.
template <class T>
class VwTypedGroup : public VwGroup {
public:
    using Typed = runtime::Ref<T>;
    using VwGroup::VwGroup;

    Typed add(const Typed& object) { return typed(VwGroup::add(object)); }
    Typed insert(int32_t position, const Typed& object) { return typed(VwGroup::insert(position, object)); }
    Typed remove(const Typed& object, bool splice = false) { return typed(VwGroup::remove(object, splice)); }
    Typed replace(const Typed& oldObject, const Typed& newObject) {
        return typed(VwGroup::replace(oldObject, newObject));
    }
    Typed recycle(const runtime::ClassInfo* objectClass = nullptr, const MemberFactory& factory = nullptr,
                  bool force = false, bool revive = true) {
        return typed(VwGroup::recycle(objectClass, factory, force, revive));
    }
    Typed getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false) {
        return typed(VwGroup::getFirstAvailable(objectClass, force));
    }
    Typed getFirstExisting() { return typed(VwGroup::getFirstExisting()); }
    Typed getFirstAlive() { return typed(VwGroup::getFirstAlive()); }
    Typed getFirstDead() { return typed(VwGroup::getFirstDead()); }
    Typed getRandom(int32_t startIndex = 0, int32_t endIndex = 0) {
        return typed(VwGroup::getRandom(startIndex, endIndex));
    }
    // Null for an empty slot or a member of another class (recycled from a factory).
    T* at(int32_t index) const { return dynamic_cast<T*>(VwGroup::at(index)); }

private:
    // A recycle with a factory may hand back another class: that reads as null.
    static Typed typed(const Member& m) { return runtime::cast<T>(m); }
};

// Walks a group's live member list up to the length it had when the walk began,
// skipping empty slots and members that the filter rejects.
class VwTypedGroupIterator : public runtime::Object {
public:
    RUNTIME_CLASS(VwTypedGroupIterator)

    VwTypedGroupIterator(VwGroup::MemberListRef groupMembers = nullptr, VwGroup::MemberFilter filter = nullptr);

    bool hasNext();
    VwGroup::Member next();

private:
    VwGroup::MemberListRef _groupMembers;
    VwGroup::MemberFilter _filter;
    int32_t _cursor = 0;
    int32_t _length = 0;
};

}  // namespace velder
