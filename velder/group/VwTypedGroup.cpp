/*
 * Runs a game group over a shared list of member slots in which emptied slots stay as nulls and
 * `length` counts slots, not members. New members fill the first empty slot below length before
 * the list grows, and growth stops at a nonzero maxSize; recycle reuses members or makes them from
 * a class or a factory. Writes in place are reported to the member index, while inserting,
 * splicing and sorting invalidate it. Changes are refused during a sort, after destroy, and when a
 * group would come to hold itself through nested groups, which resolveGroup finds for plain and
 * sprite groups.
 */
#include "velder/group/VwTypedGroup.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "runtime/Error.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/math/VwRandom.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwArrayUtil.h"

namespace velder {

using runtime::ClassInfo;
using runtime::Ref;

// set_maxSize runs here, so a negative size becomes its absolute value and INT32_MIN already
// throws at construction.
VwGroup::VwTypedGroup(int32_t maxSize) : members(std::make_shared<MemberList>()) {
    set_maxSize(maxSize);
    velderType_ = TYPE_GROUP;
}

// The flag is up only while sort runs its comparisons, so any change the comparison attempts
// throws instead of altering the group.
void VwGroup::refuseWhileSorting(const char* operation) const {
    if (_sorting)
        throw runtime::Error(std::string("VwTypedGroup.") + operation +
                             ": the group is being sorted, and its comparison cannot change it");
}

// destroy leaves members null; add, insert and recycle then throw instead of acting on the
// destroyed group.
void VwGroup::refuseNewMember(const char* operation) const {
    refuseWhileSorting(operation);
    if (!members) throw runtime::Error(std::string("VwTypedGroup.") + operation + ": the group was destroyed");
}

// Example: group A holds B; adding A to B walks from A, meets B among A's members, finds B is this
// and throws. Adding a group to itself throws at once, and a cycle among the nested groups ends
// through the seen set.
void VwGroup::refuseRing(const Member& object, const char* operation) const {
    // Only an object with a group behind it can lead back here. The walk marks what it has
    // seen, so that a group held in two places is read once.
    Ref<VwGroup> behind = resolveGroup(object);
    if (!behind) return;
    std::vector<Ref<VwGroup>> pending{std::move(behind)};
    std::unordered_set<const VwGroup*> seen;
    while (!pending.empty()) {
        const Ref<VwGroup> group = std::move(pending.back());
        pending.pop_back();
        if (group.get() == this)
            throw runtime::Error(std::string("VwTypedGroup.") + operation +
                                 ": a group cannot hold itself, not even through the groups it holds");
        if (!group->members || !seen.insert(group.get()).second) continue;
        for (const Member& member : *group->members)
            if (auto inner = resolveGroup(member)) pending.push_back(std::move(inner));
    }
}

// While _passes is above zero the reference moves into _released instead of being dropped, so the
// group keeps hold of the object.
void VwGroup::letGo(Member& slot) {
    if (_passes > 0 && slot) _released.push_back(std::move(slot));
    slot = nullptr;
}

// Every slot past the new size goes through letGo before the resize cuts it off.
void VwGroup::shrinkTo(size_t size) {
    for (size_t i = size; i < members->size(); ++i) letGo((*members)[i]);
    members->resize(size);
}

VwGroup::Member VwGroup::add(const Member& object) {
    refuseNewMember("add");
    if (!object) return nullptr;
    // A member already held comes back unchanged, so add never gives one member a second slot.
    if (slotOf(object.get()) != -1) return object;
    refuseRing(object, "add");
    const int32_t slot = getFirstNull();
    if (slot != -1) {
        (*members)[slot] = object;
        _index.placed(members, object.get(), slot);
        return object;
    }
    // A full group returns the object without adding it; the return value does not tell this apart
    // from success.
    if (maxSize_ > 0 && length >= maxSize_) return object;
    members->push_back(object);
    _index.appended(members, object.get());
    ++length;
    return object;
}

VwGroup::Member VwGroup::insert(int32_t position, const Member& object) {
    refuseNewMember("insert");
    if (!object) return nullptr;
    if (slotOf(object.get()) != -1) return object;
    refuseRing(object, "insert");
    // An empty slot at position is filled in place and nothing moves; otherwise the list shifts
    // below and the index is invalidated.
    if (position >= 0 && position < length && !(*members)[position]) {
        (*members)[position] = object;
        _index.placed(members, object.get(), position);
        return object;
    }
    if (maxSize_ > 0 && length >= maxSize_) return object;
    // A negative position inserts at the front, one past the end appends.
    const size_t at = std::min(static_cast<size_t>(std::max(position, 0)), members->size());
    // Example with 5 slots: position -3 inserts at 0 and position 9 appends at 5.
    members->insert(members->begin() + at, object);
    _index.invalidate();
    ++length;
    return object;
}

VwGroup::Member VwGroup::recycle(const ClassInfo* objectClass, const MemberFactory& factory, bool force, bool revive) {
    refuseNewMember("recycle");
    // A nonzero maxSize turns recycling into a ring: new members until length reaches maxSize,
    // then slots handed out in turn by _marker. With maxSize 3 and a full group, the slots come as
    // 0, 1, 2, 0, and so on.
    if (maxSize_ > 0) {
        if (length < maxSize_) return recycleCreateObject(objectClass, factory);
        const int32_t index = _marker;
        if (++_marker >= maxSize_) _marker = 0;
        Member member = (*members)[index];
        if (!member) {
            // An empty slot at the marker gets a new member rather than handing out nothing.
            member = makeMember(objectClass, factory);
            if (member) refuseRing(member, "recycle");
            // The list is checked again after makeMember, which may run a caller's factory.
            if (members && index < static_cast<int32_t>(members->size())) {
                (*members)[index] = member;
                _index.placed(members, member.get(), index);
            }
        } else if (revive) {
            member->revive();
        }
        return member;
    }
    // Without a cap, a non-existing member of the class is reused and revived on request; only
    // when none is found is a new one made and added.
    Member member = getFirstAvailable(objectClass, force);
    if (member) {
        if (revive) member->revive();
        return member;
    }
    return recycleCreateObject(objectClass, factory);
}

VwGroup::Member VwGroup::makeMember(const ClassInfo* objectClass, const MemberFactory& factory) {
    // A factory wins over a class; with neither, nothing is made.
    if (factory) return factory();
    if (objectClass) return runtime::cast<VwBasic>(objectClass->create());
    return nullptr;
}

VwGroup::Member VwGroup::recycleCreateObject(const ClassInfo* objectClass, const MemberFactory& factory) {
    refuseNewMember("recycleCreateObject");
    Member object = makeMember(objectClass, factory);
    // add may leave the object out of a full group; it is returned all the same.
    if (object) add(object);
    return object;
}

VwGroup::Member VwGroup::remove(const Member& object, bool splice) {
    refuseWhileSorting("remove");
    if (!members || !object) return nullptr;
    const int32_t slot = slotOf(object.get());
    if (slot == -1) return nullptr;
    // Splicing erases the slot, moving later members down one and shortening length; otherwise the
    // slot stays as a null and length is kept.
    if (splice) {
        letGo((*members)[slot]);
        members->erase(members->begin() + slot);
        _index.invalidate();
        --length;
    } else {
        _index.emptying(members, object.get(), slot);
        letGo((*members)[slot]);
    }
    return object;
}

VwGroup::Member VwGroup::replace(const Member& oldObject, const Member& newObject) {
    refuseWhileSorting("replace");
    if (!members || !oldObject) return nullptr;
    const int32_t slot = slotOf(oldObject.get());
    if (slot == -1) return nullptr;
    // A null newObject simply leaves the slot empty.
    if (newObject) refuseRing(newObject, "replace");
    _index.emptying(members, oldObject.get(), slot);
    letGo((*members)[slot]);
    (*members)[slot] = newObject;
    if (newObject) _index.placed(members, newObject.get(), slot);
    return newObject;
}

void VwGroup::sort(const Comparison& comparison, int32_t order) {
    refuseWhileSorting("sort");
    if (!members || !comparison) return;
    // The comparison is the game's code: it sorts a copy, which nothing it does can move or
    // cut short under the sort, and an error it raises leaves the group as it was.
    const MemberListRef list = members;
    MemberList sorted = *list;
    struct Sorting {
        explicit Sorting(bool& flag) : flag(flag) { flag = true; }
        ~Sorting() { flag = false; }
        bool& flag;
    };
    {
        // The guard raises _sorting for the comparisons and lowers it on leaving the scope, also
        // when the comparison throws.
        const Sorting sorting(_sorting);
        // A negative comparison result puts a before b; order is passed through as given, -1 by
        // the registered default.
        VwArrayUtil::stableSort(sorted.begin(), sorted.end(),
                                [&](const Member& a, const Member& b) { return comparison(order, a, b) < 0; });
    }
    if (members != list) return;  // destroyed meanwhile: nothing left to order
    *list = std::move(sorted);
    _index.invalidate();
}

template <class Pred>
VwGroup::Member VwGroup::first(Pred&& pred) {
    // Stops at length or at the list's end, whichever comes first, and skips empty slots.
    for (int32_t i = 0; members && i < length && i < static_cast<int32_t>(members->size()); ++i) {
        const Member& member = (*members)[i];
        if (member && pred(*member)) return member;
    }
    return nullptr;
}

VwGroup::Member VwGroup::getFirstAvailable(const ClassInfo* objectClass, bool force) {
    // force asks for exactly the given class by name, not a subclass, so without a class nothing
    // can match.
    if (force && !objectClass) return nullptr;
    return first([&](VwBasic& m) {
        if (m.exists()) return false;
        if (objectClass && !m.classInfo().isSubclassOf(*objectClass)) return false;
        return !force || m.classInfo().name() == objectClass->name();
    });
}

// Free slots at or beyond length are not offered.
int32_t VwGroup::getFirstNull() { return _index.firstEmpty(members, length); }

VwGroup::Member VwGroup::getFirstExisting() {
    return first([](VwBasic& m) { return m.exists(); });
}

VwGroup::Member VwGroup::getFirstAlive() {
    return first([](VwBasic& m) { return m.exists() && m.alive(); });
}

// Dead here means not alive, whether the member exists or not.
VwGroup::Member VwGroup::getFirstDead() {
    return first([](VwBasic& m) { return !m.alive(); });
}

template <class Pred>
int32_t VwGroup::count(Pred&& pred) {
    // Stays -1 when walk calls back for no member at all, kept apart from a count of 0.
    int32_t result = -1;
    walk([&](VwBasic& m) {
        if (result < 0) result = 0;
        if (pred(m)) ++result;
    });
    return result;
}

int32_t VwGroup::countLiving() {
    return count([](VwBasic& m) { return m.exists() && m.alive(); });
}

int32_t VwGroup::countDead() {
    return count([](VwBasic& m) { return !m.alive(); });
}

VwGroup::Member VwGroup::getRandom(int32_t startIndex, int32_t endIndex) {
    if (!members) return nullptr;
    if (startIndex < 0) startIndex = 0;
    // An endIndex of 0 or below stands for length.
    if (endIndex <= 0) endIndex = length;
    return VwG::random->getObject(*members, std::nullopt, startIndex, endIndex);
}

void VwGroup::clear() {
    refuseWhileSorting("clear");
    // The list object stays, emptied through letGo, so unlike after destroy the group remains
    // usable.
    length = 0;
    if (members) shrinkTo(0);
}

Ref<VwTypedGroupIterator> VwGroup::iterator(const MemberFilter& filter) {
    // The iterator shares the list, so later changes to its slots show through.
    return runtime::make<VwTypedGroupIterator>(members, filter);
}

template <class Pred>
void VwGroup::forEachWhere(const MemberFunction& function, bool recurse, Pred&& pred) {
    // A member failing pred is skipped along with its nested members; one that passes is recursed
    // into first, then handed to function itself.
    walkHeld([&](const Member& m) {
        if (!pred(*m)) return;
        if (recurse)
            if (auto group = resolveGroup(m)) group->forEachWhere(function, true, pred);
        function(m);
    });
}

void VwGroup::forEach(const MemberFunction& function, bool recurse) {
    forEachWhere(function, recurse, [](VwBasic&) { return true; });
}

void VwGroup::forEachAlive(const MemberFunction& function, bool recurse) {
    forEachWhere(function, recurse, [](VwBasic& m) { return m.exists() && m.alive(); });
}

void VwGroup::forEachDead(const MemberFunction& function, bool recurse) {
    forEachWhere(function, recurse, [](VwBasic& m) { return !m.alive(); });
}

void VwGroup::forEachExists(const MemberFunction& function, bool recurse) {
    forEachWhere(function, recurse, [](VwBasic& m) { return m.exists(); });
}

void VwGroup::forEachOfType(const ClassInfo* objectClass, const MemberFunction& function, bool recurse) {
    walkHeld([&](const Member& m) {
        // Nested groups are searched whatever their own class; with a null class no call happens,
        // but the walk still runs.
        if (recurse)
            if (auto group = resolveGroup(m)) group->forEachOfType(objectClass, function, true);
        if (objectClass && m->classInfo().isSubclassOf(*objectClass)) function(m);
    });
}

int32_t VwGroup::set_maxSize(int32_t size) {
    refuseWhileSorting("maxSize");
    // What a NaN written by name becomes, too: it has no absolute value to take.
    if (size == INT32_MIN)
        throw runtime::Error("VwTypedGroup.maxSize cannot be -2147483648, which has no 32-bit absolute value");
    // Negative sizes count by absolute value, so -5 gives 5; zero means no cap.
    maxSize_ = std::abs(size);
    if (_marker >= maxSize_) _marker = 0;
    // Only a cap below length goes on. Example: length 8 and maxSize 5: the members in slots 5 to
    // 7 are destroyed, their slots dropped, and length set to 5.
    if (maxSize_ == 0 || !members || maxSize_ >= length) return maxSize_;
    const int32_t oldLength = length;
    for (int32_t i = maxSize_; i < oldLength && i < static_cast<int32_t>(members->size()); ++i)
        if (Member m = (*members)[i]) m->destroy();
    if (static_cast<int32_t>(members->size()) > maxSize_) shrinkTo(maxSize_);
    length = static_cast<int32_t>(members->size());
    return maxSize_;
}

void VwGroup::update(double elapsed) {
    walk([elapsed](VwBasic& m) {
        // Only existing, active members update; draw gates on existing and visible in the same
        // way.
        if (m.exists() && m.active()) m.update(elapsed);
    });
}

void VwGroup::draw() {
    walk([](VwBasic& m) {
        if (m.exists() && m.visible()) m.draw();
    });
}

void VwGroup::kill() {
    walk([](VwBasic& m) {
        // The existing members are killed first, then VwBasic::kill runs for the group itself.
        if (m.exists()) m.kill();
    });
    VwBasic::kill();
}

void VwGroup::revive() {
    walk([](VwBasic& m) {
        // Only members that no longer exist are revived.
        if (!m.exists()) m.revive();
    });
    VwBasic::revive();
}

void VwGroup::destroy() {
    VwBasic::destroy();
    if (!members) return;
    walk([](VwBasic& m) { m.destroy(); });
    // A null list is what refuseNewMember reports as a destroyed group.
    members = nullptr;
}

bool VwGroup::overlaps(const OverlapCallback& callback, const Ref<VwGroup>& group, double x, double y,
                       bool inScreenSpace, const Ref<VwCamera>& camera) {
    // Stops at the first member the callback accepts; slots past the group's length are not
    // offered.
    if (!group || !group->members) return false;
    const int32_t count = group->length;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(group->members->size()); ++i) {
        Member member = (*group->members)[i];
        if (member && callback(member, x, y, inScreenSpace, camera)) return true;
    }
    return false;
}

Ref<VwGroup> VwGroup::resolveGroup(const Ref<VwBasic>& object) {
    if (!object) return nullptr;
    // Plain groups are recognised by the type tag the constructor sets.
    if (object->velderType() == TYPE_GROUP) return runtime::cast<VwGroup>(object);
    // A sprite group keeps its members in its `group` field.
    if (object->velderType() == TYPE_SPRITEGROUP) return runtime::getFieldByName(object.get(), "group").as<VwGroup>();
    return nullptr;
}

// _length is the list size at creation; if the list later shrinks, the missing slots read as empty
// up to it.
VwTypedGroupIterator::VwTypedGroupIterator(VwGroup::MemberListRef groupMembers, VwGroup::MemberFilter filter)
    : _groupMembers(std::move(groupMembers)),
      _filter(std::move(filter)),
      _length(_groupMembers ? static_cast<int32_t>(_groupMembers->size()) : 0) {}

bool VwTypedGroupIterator::hasNext() {
    // Skips empty and filtered-out slots and leaves the cursor on the match, so repeated calls
    // stay put until next moves past it.
    while (_cursor < _length) {
        // An index past the list's current end reads as an empty slot.
        VwGroup::Member m = _cursor < static_cast<int32_t>(_groupMembers->size()) ? (*_groupMembers)[_cursor] : nullptr;
        if (m && (!_filter || _filter(m))) break;
        ++_cursor;
    }
    return _cursor < _length;
}

// Returns null once the members run out.
VwGroup::Member VwTypedGroupIterator::next() { return hasNext() ? (*_groupMembers)[_cursor++] : nullptr; }

}  // namespace velder

namespace velder {

// Registered defaults: recycle with force false and revive true, and sort with order -1.
RUNTIME_DEFINE_CLASS(VwGroup) {
    return runtime::ClassBuilder<Self>("velder.group.VwTypedGroup", &VwBasic::staticClass())
        .constructor<int32_t>()
        .field(RT(members))
        .property(RT_PROP(maxSize))
        .field(RT(length))
        .field(RT(_marker))
        .method(RT(add))
        .method(RT(insert))
        .method(RT(recycle), {runtime::Dynamic(), runtime::Dynamic(), false, true})
        .method(RT(recycleCreateObject))
        .method(RT(remove))
        .method(RT(replace))
        .method(RT(sort), {runtime::Dynamic(), -1})
        .method(RT(getFirstAvailable))
        .method(RT(getFirstNull))
        .method(RT(getFirstExisting))
        .method(RT(getFirstAlive))
        .method(RT(getFirstDead))
        .method(RT(countLiving))
        .method(RT(countDead))
        .method(RT(getRandom))
        .method(RT(clear))
        .method(RT(iterator))
        .method(RT(forEach))
        .method(RT(forEachAlive))
        .method(RT(forEachDead))
        .method(RT(forEachExists))
        .method(RT(forEachOfType))
        .method(RT(update))
        .method(RT(draw))
        .method(RT(kill))
        .method(RT(revive))
        .method(RT(destroy))
        .staticFunction(RT(overlaps))
        .staticFunction(RT(resolveGroup));
}

// Exposes the iterator's state and methods by reflective name.
RUNTIME_DEFINE_CLASS(VwTypedGroupIterator) {
    return runtime::ClassBuilder<Self>("velder.group.VwTypedGroupIterator", &runtime::Object::staticClass())
        .constructor<VwGroup::MemberListRef, VwGroup::MemberFilter>()
        .field(RT(_groupMembers))
        .field(RT(_filter))
        .field(RT(_cursor))
        .field(RT(_length))
        .method(RT(hasNext))
        .method(RT(next));
}

}  // namespace velder
