/*
 * Tests for VwBasic's flags and reflection, and for VwGroup, the member list behind VwTypedGroup.
 * Probe is a member that appends "u:", "d:" and "x:" entries to a shared log on update, draw and
 * destroy. Its onUpdate hook lets a test change the group in the middle of a pass, and its freed
 * pointer shows when the last reference is dropped. Slot rules are checked case by case and
 * against a plain list that applies the same add, remove, splice, replace, insert, sort and
 * maxSize rules by search. Further tests cover recycling, lookups, passes over nested groups, and
 * the refusals the group raises: changes made during a sort, groups that would hold themselves,
 * calls on a destroyed group, and sizes with no absolute value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Internal.h"
#include "velder/group/VwTypedGroup.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

// A member that records the calls it gets into a shared log.
class Probe : public VwBasic {
public:
    RUNTIME_CLASS(Probe)
    explicit Probe(std::string name = "", std::vector<std::string>* log = nullptr) : name(std::move(name)), log(log) {}
    // Lets a test see the moment the member is actually freed, not merely destroyed.
    ~Probe() override {
        if (freed) *freed = true;
    }
    std::string name;
    // Not owned; the vector must outlive the probe. When it is null, no calls are logged.
    std::vector<std::string>* log;
    // Runs after the update is logged, so a member can add, remove or clear while the group is
    // iterating.
    std::function<void()> onUpdate;
    bool* freed = nullptr;
    void update(double) override {
        if (log) log->push_back("u:" + name);
        if (onUpdate) onUpdate();
    }
    void draw() override {
        if (log) log->push_back("d:" + name);
    }
    // Logs first, then lets the base class clear the flags and cameras.
    void destroy() override {
        if (log) log->push_back("x:" + name);
        VwBasic::destroy();
    }
};

// A distinct class, so tests can tell exact-class lookups from ones that accept subclasses.
class SubProbe : public Probe {
public:
    RUNTIME_CLASS(SubProbe)
    using Probe::Probe;
};

// Registers a runtime class whose parent is VwBasic and which has a default constructor. This lets
// a group build a member from its class info alone.
RUNTIME_DEFINE_CLASS(Probe) {
    return runtime::ClassBuilder<Self>("test.Probe", &VwBasic::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(SubProbe) {
    return runtime::ClassBuilder<Self>("test.SubProbe", &Probe::staticClass()).constructor<>();
}

// The log defaults to null, so probes made without one record nothing.
Ref<Probe> probe(const std::string& name, std::vector<std::string>* log = nullptr) { return make<Probe>(name, log); }

// The group's slots as names, "-" for an empty one.
std::string slots(const VwGroup& g) {
    std::string s;
    // Casts every filled slot to Probe, so this only works on groups made of probes.
    for (const auto& m : *g.members) s += (s.empty() ? "" : ",") + (m ? static_cast<Probe&>(*m).name : "-");
    return s;
}

}  // namespace

TEST(VwBasic, TextShowsTheFourFlags) {
    auto b = make<VwBasic>();
    // A new basic has all four flags set; kill clears alive and exists together.
    EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: true | exists: true)");
    b->kill();
    EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: false | exists: false)");
    b->revive();
    EXPECT_TRUE(b->alive() && b->exists());
    b->set_cameras(std::make_shared<VwCameraList>());
    // destroy clears exists and releases the camera list set just before.
    b->destroy();
    EXPECT_FALSE(b->exists());
    EXPECT_EQ(internal<VwCameraListRef>(b, "_cameras"), nullptr);
}

TEST(VwBasic, FieldsByNameInDeclarationOrder) {
    auto b = make<VwBasic>();
    // The list includes "camera" and "cameras", which have no storage of their own.
    EXPECT_EQ(runtime::fieldNames(b.get()), (std::vector<std::string>{"ID", "active", "visible", "alive", "exists",
                                                                      "camera", "cameras", "velderType", "_cameras"}));
    runtime::setPropertyByName(b.get(), "visible", false);
    EXPECT_FALSE(b->visible());
    // A new basic reports -1 as its ID.
    EXPECT_EQ(runtime::getFieldByName(b.get(), "ID").toInt(), -1);
    EXPECT_TRUE(runtime::getFieldByName(b.get(), "camera").isNull());  // no storage: property mode only
    try {
        // Writing a storage-less name as a field must throw, not be ignored.
        runtime::setFieldByName(b.get(), "camera", nullptr);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid field:camera");
    }
}

TEST(VwGroup, AddSkipsNullAndRepeatsFillsEmptySlotsAndHonoursMaxSize) {
    // Capacity 3, so the fourth distinct add meets a full group.
    auto g = make<VwGroup>(3);
    auto a = probe("a"), b = probe("b"), c = probe("c"), d = probe("d");
    // A null member is not stored and null is returned.
    EXPECT_EQ(g->add(nullptr), nullptr);
    EXPECT_EQ(g->add(a), a);
    // Adding a member that is already held stores no second copy, so length stays 1.
    EXPECT_EQ(g->add(a), a);
    EXPECT_EQ(g->length, 1);
    g->add(b);
    g->add(c);
    EXPECT_EQ(g->add(d), d);  // full: refused, still returned
    EXPECT_EQ(slots(*g), "a,b,c");
    // Plain remove leaves a hole at index 1, so the next add fills it instead of growing the list.
    g->remove(b);
    EXPECT_EQ(g->add(d), d);
    EXPECT_EQ(slots(*g), "a,d,c");
    EXPECT_EQ(g->length, 3);
    EXPECT_EQ(g->velderType(), VwBasic::TYPE_GROUP);
}

TEST(VwGroup, AddKeepsRepeatsOutAndTakesTheFirstEmptySlotAfterEveryChange) {
    // Each case changes a group of a,b,c,d,e, then adds each member again and two new ones.
    struct Case {
        const char* name;
        std::function<void(VwGroup&)> change;
        const char* expected;
    };
    // Each case starts from a,b,c,d,e; re-adding the existing members must change nothing, then x
    // and y go in. Splice shrinks the list to 4, so both newcomers append. clear leaves an empty
    // list. Setting maxSize to 3 cuts the list to a,b,c and refuses both newcomers.
    const Case cases[] = {
        {"holes fill lowest first",
         [](VwGroup& g) {
             // Slots 3 and 1 become holes; x fills slot 1 before slot 3, which then takes y.
             g.remove(g.members->at(3));
             g.remove(g.members->at(1));
         },
         "a,x,c,y,e"},
        {"splice", [](VwGroup& g) { g.remove(g.members->at(1), true); }, "a,c,d,e,x,y"},
        {"replace by an empty slot", [](VwGroup& g) { g.replace(g.members->at(2), nullptr); }, "a,b,x,d,e,y"},
        {"replace by a newcomer", [](VwGroup& g) { g.replace(g.members->at(0), probe("n")); }, "n,b,c,d,e,x,y"},
        {"sort moves the holes",
         [](VwGroup& g) {
             g.remove(g.members->at(0));
             // Returns 1 when a's name is smaller, so larger names come first. The hole, named "",
             // ends last, where x fills it.
             g.sort(VwGroup::Comparison([](int32_t, const VwGroup::Member& a, const VwGroup::Member& b) {
                 const std::string an = a ? static_cast<Probe&>(*a).name : "",
                                   bn = b ? static_cast<Probe&>(*b).name : "";
                 return an < bn ? 1 : an > bn ? -1 : 0;
             }));
         },
         "e,d,c,b,x,y"},
        {"insert moves the slots after it",
         [](VwGroup& g) {
             // c leaves a hole at index 2. The insert at 0 shifts every slot right, so the hole
             // moves to 3, which x fills.
             g.remove(g.members->at(2));
             g.insert(0, probe("i"));
         },
         "i,a,b,x,d,e,y"},
        {"clear", [](VwGroup& g) { g.clear(); }, "x,y"},
        {"a list of another size put in its place",
         [](VwGroup& g) {
             // A longer list is swapped in with a hole at its front; the group must find that
             // hole, not one from a stale scan.
             auto list = std::make_shared<VwGroup::MemberList>(*g.members);
             list->insert(list->begin(), nullptr);
             g.members = list;
             // length is set by hand, because assigning members does not update it.
             g.length = 6;
         },
         "x,a,b,c,d,e,y"},
        {"replace by a member held elsewhere in the list",
         [](VwGroup& g) { g.replace(g.members->at(2), g.members->at(0)); }, "a,b,a,d,e,x,y"},
        {"remove one of a member's two slots",
         [](VwGroup& g) {
             // Slot 2 now also holds a; re-adding a must still see it as present. c is no longer
             // held and is not re-added.
             g.replace(g.members->at(2), g.members->at(0));
             // Only a's first slot, index 0, is cleared; its copy at index 2 stays.
             g.remove(g.members->at(0));
         },
         "x,b,a,d,e,y"},
        {"a member set back by maxSize", [](VwGroup& g) { g.set_maxSize(3); }, "a,b,c"},
        {"a list put in its place",
         [](VwGroup& g) {
             auto list = std::make_shared<VwGroup::MemberList>(*g.members);
             // The new list has a hole at index 4, which x takes, while y appends.
             list->at(4) = nullptr;
             g.members = list;
         },
         "a,b,c,d,x,y"},
    };
    for (const Case& k : cases) {
        auto g = make<VwGroup>();
        for (const char* name : {"a", "b", "c", "d", "e"}) g->add(probe(name));
        k.change(*g);
        // Copied, because the adds below may change the live list while it is being walked.
        const VwGroup::MemberList before = *g->members;
        for (const auto& m : before)
            if (m) g->add(m);
        g->add(probe("x"));
        g->add(probe("y"));
        EXPECT_EQ(slots(*g), k.expected) << k.name;
        // After every kind of change, length still matches the list size.
        EXPECT_EQ(g->length, static_cast<int32_t>(g->members->size())) << k.name;
    }
}

TEST(VwGroup, MembersLetGoDuringAPassLiveToItsEnd) {
    // Held only by the group: each removal below would free the member while it runs.
    auto g = make<VwGroup>();
    std::vector<std::string> log;
    // No test variable keeps these probes, so the group's reference is the only one.
    g->add(probe("a", &log));
    g->add(probe("b", &log));
    g->add(probe("c", &log));
    // a clears its own slot during its update.
    static_cast<Probe&>(*g->members->at(0)).onUpdate = [&] { g->remove(g->members->at(0)); };
    Probe* b = static_cast<Probe*>(g->members->at(1).get());
    // b splices itself out, so c moves down to index 1 and the pass, now at index 2, skips it.
    b->onUpdate = [&, b] {
        g->remove(g->members->at(1), true);
        b->name = "b!";  // still alive
        log.push_back(b->name);
    };
    g->update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:b", "b!"}));
    EXPECT_EQ(slots(*g), "-,c");

    // c, now at index 1, clears the whole group while its own update runs.
    static_cast<Probe&>(*g->members->at(1)).onUpdate = [&] {
        g->clear();
        log.push_back("cleared");
    };
    log.clear();
    g->update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"u:c", "cleared"}));
    // Clearing empties the list and sets length to 0.
    EXPECT_EQ(g->length, 0);
}

TEST(VwGroup, EveryWayOfLettingGoDuringAPassKeepsTheMemberToItsEnd) {
    // b, held only by the group, is let go of during its own update and then touched.
    struct Case {
        const char* name;
        std::function<void(VwGroup&)> letGo;
    };
    // Each case lets go of b in a different way: a hole, a splice, replacement by nothing or by a
    // newcomer, a clear, a smaller maxSize, a new list, or destroying the group.
    const Case cases[] = {
        {"remove", [](VwGroup& g) { g.remove(g.members->at(1)); }},
        {"splice", [](VwGroup& g) { g.remove(g.members->at(1), true); }},
        {"replace by nothing", [](VwGroup& g) { g.replace(g.members->at(1), nullptr); }},
        {"replace by another", [](VwGroup& g) { g.replace(g.members->at(1), probe("n")); }},
        {"clear", [](VwGroup& g) { g.clear(); }},
        {"maxSize", [](VwGroup& g) { g.set_maxSize(1); }},
        {"a list put in its place", [](VwGroup& g) { g.members = std::make_shared<VwGroup::MemberList>(); }},
        {"destroy", [](VwGroup& g) { g.destroy(); }},
    };
    for (const Case& k : cases) {
        auto g = make<VwGroup>();
        std::vector<std::string> log;
        for (const char* name : {"a", "b", "c"}) g->add(probe(name, &log));
        Probe* b = static_cast<Probe*>(g->members->at(1).get());
        bool freed = false;
        // The flag is set from Probe's destructor, so it flips only when the last reference goes.
        b->freed = &freed;
        b->onUpdate = [&, b] {
            k.letGo(*g);
            // b must still be alive here, although the group no longer holds it.
            EXPECT_FALSE(freed) << k.name;
            b->name = "b!";
            log.push_back(b->name);
        };
        g->update(0.1);
        EXPECT_NE(std::find(log.begin(), log.end(), "b!"), log.end()) << k.name;
        EXPECT_TRUE(freed) << k.name;  // let go of once the pass is over
    }
}

TEST(VwGroup, ListChangesMatchAPlainListKeptByTheSameRules) {
    // Random calls on a group and on a plain list that searches for every answer.
    std::vector<Ref<Probe>> pool;
    // Eight probes named a to h; every step picks from this fixed pool, so repeats and members
    // already held are common.
    for (int i = 0; i < 8; ++i) pool.push_back(probe(std::string(1, char('a' + i))));
    // A hole gets the empty name, so sorting puts holes before every probe.
    const auto byName = [](const Ref<VwBasic>& m) { return m ? static_cast<Probe&>(*m).name : std::string(); };
    const VwGroup::Comparison comparison = [&](int32_t, const Ref<VwBasic>& x, const Ref<VwBasic>& y) {
        return byName(x) < byName(y) ? -1 : byName(x) > byName(y) ? 1 : 0;
    };
    auto g = make<VwGroup>();
    VwGroup::MemberList model;
    int32_t maxSize = 0;
    const auto find = [&](const Ref<VwBasic>& m) { return std::find(model.begin(), model.end(), m); };
    uint32_t seed = 7;
    // A fixed-seed linear congruential generator: the same call sequence every run, so a failure
    // names a step that can be replayed.
    const auto next = [&](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (int step = 0; step < 3000; ++step) {
        const Ref<VwBasic> m(pool[next(8)]), other(pool[next(8)]);
        // Twelve outcomes: 0 to 3 add, 4 and 5 remove, 6 splice, 7 replace, 8 insert, 9 sort, 10
        // maxSize, and 11 clears one time in ten.
        switch (next(12)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                g->add(m);
                // An add of a member already held leaves the model unchanged.
                if (find(m) != model.end()) break;
                // Fills the lowest hole first. It appends only when there is no hole and either
                // maxSize is 0, meaning no limit, or the list is below it.
                auto hole = std::find(model.begin(), model.end(), nullptr);
                if (hole != model.end())
                    *hole = m;
                else if (maxSize == 0 || static_cast<int32_t>(model.size()) < maxSize)
                    model.push_back(m);
                break;
            }
            case 4:
            case 5: {
                g->remove(m);
                if (auto it = find(m); it != model.end()) *it = nullptr;
                break;
            }
            case 6: {
                g->remove(m, true);
                if (auto it = find(m); it != model.end()) model.erase(it);
                break;
            }
            case 7: {
                // One replace in three uses nothing, leaving a hole.
                const Ref<VwBasic> with = next(3) == 0 ? nullptr : other;
                g->replace(m, with);
                if (auto it = find(m); it != model.end()) *it = with;
                break;
            }
            case 8: {
                // next gives 0..size+1, so at ranges from -1 to size, covering positions before
                // the start and past the end.
                const int32_t at = static_cast<int32_t>(next(static_cast<uint32_t>(model.size()) + 2)) - 1;
                g->insert(at, m);
                if (find(m) != model.end()) break;
                // Inserting at a hole fills it without shifting. Otherwise the member is inserted
                // at the index clamped to 0..size, if there is room.
                if (at >= 0 && at < static_cast<int32_t>(model.size()) && !model[at])
                    model[at] = m;
                else if (maxSize == 0 || static_cast<int32_t>(model.size()) < maxSize)
                    model.insert(model.begin() + std::min<size_t>(std::max(at, 0), model.size()), m);
                break;
            }
            case 9: {
                g->sort(comparison);
                // stable_sort keeps equal names in their order, so the group's sort must be stable
                // as well.
                std::stable_sort(model.begin(), model.end(), [&](const Ref<VwBasic>& x, const Ref<VwBasic>& y) {
                    return comparison(-1, x, y) < 0;
                });
                break;
            }
            case 10: {
                // A size from 0 to 7; 0 removes the limit, and a smaller size cuts off the tail.
                maxSize = static_cast<int32_t>(next(8));
                g->set_maxSize(maxSize);
                if (maxSize > 0 && static_cast<int32_t>(model.size()) > maxSize) model.resize(maxSize);
                for (auto& p : pool) p->revive();  // the surplus was destroyed
                break;
            }
            default:
                if (next(10) == 0) {
                    g->clear();
                    model.clear();
                }
        }
        // The whole list is compared at every step, so the first step where they differ is the one
        // reported.
        ASSERT_EQ(*g->members, model) << "step " << step;
        ASSERT_EQ(g->length, static_cast<int32_t>(model.size())) << "step " << step;
    }
}

TEST(VwGroup, InsertCases) {
    struct Case {
        int position;
        bool holeInMiddle;
        const char* expected;
    };
    // Inserting at 1 into a,b shifts b right. Position 5 is past the end and appends. With a hole
    // at 1, the insert fills it without shifting. Position 0 shifts everything.
    for (const Case& k :
         {Case{1, false, "a,c,b"}, Case{5, false, "a,b,c"}, Case{1, true, "a,c,b"}, Case{0, false, "c,a,b"}}) {
        auto g = make<VwGroup>();
        auto a = probe("a"), b = probe("b"), c = probe("c");
        g->add(a);
        // A placeholder removed below, leaving a hole between a and b.
        if (k.holeInMiddle) g->add(probe("hole"));
        g->add(b);
        if (k.holeInMiddle) g->remove(g->members->at(1));
        EXPECT_EQ(g->insert(k.position, c), c);
        EXPECT_EQ(slots(*g), k.expected) << k.position << " " << k.holeInMiddle;
        EXPECT_EQ(g->length, static_cast<int32_t>(g->members->size()));
    }
    // A group of capacity 1, already full.
    auto full = make<VwGroup>(1);
    full->add(probe("a"));
    auto x = probe("x");
    // A full group refuses the insert but still returns the member; a null insert returns null.
    EXPECT_EQ(full->insert(0, x), x);
    EXPECT_EQ(slots(*full), "a");
    EXPECT_EQ(full->insert(0, nullptr), nullptr);
}

TEST(VwGroup, RemoveWithAndWithoutSpliceAndReplace) {
    auto g = make<VwGroup>();
    auto a = probe("a"), b = probe("b"), c = probe("c");
    g->add(a);
    g->add(b);
    EXPECT_EQ(g->remove(a), a);
    // Plain remove keeps the slot, so length stays 2.
    EXPECT_EQ(slots(*g), "-,b");
    EXPECT_EQ(g->length, 2);
    // Splicing erases b's slot, leaving only the hole, so length drops to 1.
    EXPECT_EQ(g->remove(b, true), b);
    EXPECT_EQ(slots(*g), "-");
    EXPECT_EQ(g->length, 1);
    // Removing a member the group does not hold returns null.
    EXPECT_EQ(g->remove(c), nullptr);
    EXPECT_TRUE(a->exists());  // removal neither kills nor destroys

    g->add(a);
    // Replacing a member that is not held does nothing and returns null.
    EXPECT_EQ(g->replace(c, b), nullptr);
    EXPECT_EQ(g->replace(a, b), b);
    EXPECT_EQ(slots(*g), "b");
    // Replacing by null returns null and leaves a hole.
    EXPECT_EQ(g->replace(b, nullptr), nullptr);
    EXPECT_EQ(slots(*g), "-");
    g->destroy();
    // Removing from a destroyed group returns null instead of throwing.
    EXPECT_EQ(g->remove(a), nullptr);
}

TEST(VwGroup, RecycleRotatesThroughAFullGroup) {
    // Capacity 3, so once three members exist recycle reuses them rather than calling the factory.
    auto g = make<VwGroup>(3);
    int made = 0;
    VwGroup::MemberFactory factory = [&] { return Ref<VwBasic>(probe(std::to_string(++made))); };
    std::vector<std::string> got;
    for (int i = 0; i < 7; ++i) {
        auto m = g->recycle(nullptr, factory);
        got.push_back(static_cast<Probe&>(*m).name);
        // Killed straight away, so every later call finds dead members to reuse.
        m->kill();
    }
    // The factory is used only for the first three; after that the slots are reused in turn: 0, 1,
    // 2, 0.
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "3", "1", "2", "3", "1"}));
    EXPECT_EQ(made, 3);
    // The one handed out last was revived, the others stay as they were left.
    g->recycle(nullptr, factory);
    // The eighth call lands on slot 1 in the rotation, so probe "2" is the one revived.
    EXPECT_TRUE(g->at(1)->exists());
}

TEST(VwGroup, RecycleReusesADeadMemberOfAGrowingGroup) {
    // The fourth argument decides whether the reused member is revived.
    for (bool revive : {true, false}) {
        auto g = make<VwGroup>();
        auto a = probe("a"), b = probe("b");
        g->add(a);
        g->add(b);
        b->kill();
        // With no maxSize the group recycles its first dead Probe, b, instead of growing.
        auto got = g->recycle(&Probe::staticClass(), nullptr, false, revive);
        EXPECT_EQ(got, b);
        EXPECT_EQ(b->exists(), revive);
        // The member was reused, so the group did not grow.
        EXPECT_EQ(g->length, 2);
    }
    auto g = make<VwGroup>();
    auto made = g->recycle(&SubProbe::staticClass());  // nothing dead: made from the class
    ASSERT_TRUE(made);
    EXPECT_EQ(&made->classInfo(), &SubProbe::staticClass());
    EXPECT_EQ(g->length, 1);
    EXPECT_EQ(g->recycle(), nullptr);  // neither class nor factory
}

TEST(VwGroup, GetFirstAvailableWithForceWantsTheExactClass) {
    auto g = make<VwGroup>();
    auto sub = make<SubProbe>("sub");
    g->add(sub);
    sub->kill();
    // Without force a subclass instance matches Probe.
    EXPECT_EQ(g->getFirstAvailable(&Probe::staticClass(), false), sub);
    // With force only the exact class matches, so a SubProbe is not found under Probe.
    EXPECT_EQ(g->getFirstAvailable(&Probe::staticClass(), true), nullptr);
    EXPECT_EQ(g->getFirstAvailable(&SubProbe::staticClass(), true), sub);
    // With force and no class nothing matches; the call with default arguments finds sub.
    EXPECT_EQ(g->getFirstAvailable(nullptr, true), nullptr);
    EXPECT_EQ(g->getFirstAvailable(), sub);
}

TEST(VwGroup, LookupsAndCounts) {
    auto g = make<VwGroup>();
    // An empty group gives -1 for all three lookups.
    EXPECT_EQ(g->countLiving(), -1);
    EXPECT_EQ(g->countDead(), -1);
    EXPECT_EQ(g->getFirstNull(), -1);
    auto a = probe("a"), b = probe("b"), c = probe("c");
    g->add(a);
    g->remove(a);
    // A list made only of holes still counts as having no members, so the count stays -1.
    EXPECT_EQ(g->countLiving(), -1);  // only empty slots
    EXPECT_EQ(g->getFirstNull(), 0);
    g->add(a);
    g->add(b);
    g->add(c);
    a->kill();
    // set_alive(false) leaves exists set, while kill clears both.
    b->set_alive(false);  // dead but still existing
    EXPECT_EQ(g->countLiving(), 1);
    EXPECT_EQ(g->countDead(), 2);
    // a was killed, so the first existing member is b; b is dead, so the first alive member is c.
    EXPECT_EQ(g->getFirstExisting(), b);
    EXPECT_EQ(g->getFirstAlive(), c);
    EXPECT_EQ(g->getFirstDead(), a);
    c->kill();
    // With members but none alive, the count is 0, not -1.
    EXPECT_EQ(g->countLiving(), 0);
}

TEST(VwGroup, ForEachVariantsAndRecursion) {
    auto g = make<VwGroup>();
    auto inner = make<VwGroup>();
    auto a = probe("a"), b = probe("b"), c = probe("c");
    // A SubProbe inside the nested group, used for the by-class pass.
    auto d = make<SubProbe>("d");
    inner->add(c);
    inner->add(d);
    g->add(a);
    g->add(inner);
    g->add(b);
    // Killing b clears its exists flag as well, so it drops out of the alive and exists passes.
    b->kill();
    struct Case {
        const char* name;
        std::function<void(VwGroup&, const VwGroup::MemberFunction&)> run;
        const char* expected;
    };
    // With recursion, the nested group's members come before the group itself ("a,c,d,G,b").
    // forEachExists is not recursive, so it gives a,G. forEachOfType without recursion finds
    // nothing, because d is only inside the nested group.
    const std::vector<Case> cases = {
        {"forEach", [](VwGroup& x, auto& f) { x.forEach(f); }, "a,G,b"},
        {"forEach recurse", [](VwGroup& x, auto& f) { x.forEach(f, true); }, "a,c,d,G,b"},
        {"forEachAlive", [](VwGroup& x, auto& f) { x.forEachAlive(f, true); }, "a,c,d,G"},
        {"forEachDead", [](VwGroup& x, auto& f) { x.forEachDead(f, true); }, "b"},
        {"forEachExists", [](VwGroup& x, auto& f) { x.forEachExists(f); }, "a,G"},
        {"forEachOfType", [](VwGroup& x, auto& f) { x.forEachOfType(&SubProbe::staticClass(), f, true); }, "d"},
        {"forEachOfType flat", [](VwGroup& x, auto& f) { x.forEachOfType(&SubProbe::staticClass(), f); }, ""},
    };
    for (const auto& k : cases) {
        std::string seen;
        VwGroup::MemberFunction f = [&](const Ref<VwBasic>& m) {
            auto* p = dynamic_cast<Probe*>(m.get());
            // Members that are not probes, here the nested group, are recorded as "G".
            seen += (seen.empty() ? "" : ",") + (p ? p->name : std::string("G"));
        };
        k.run(*g, f);
        EXPECT_EQ(seen, k.expected) << k.name;
    }
}

TEST(VwGroup, SortIsStableAndPassesTheOrder) {
    auto g = make<VwGroup>();
    for (const char* n : {"b1", "a1", "b2", "a2"}) g->add(probe(n));
    // The default order sorts ascending, so returning order when x is smaller puts x first;
    // passing 1 reverses this.
    VwGroup::Comparison byLetter = [](int32_t order, const Ref<VwBasic>& x, const Ref<VwBasic>& y) {
        char cx = static_cast<Probe&>(*x).name[0], cy = static_cast<Probe&>(*y).name[0];
        return cx < cy ? order : cx > cy ? -order : 0;
    };
    g->sort(byLetter);
    // a1 stays before a2 and b1 before b2, because the sort is stable.
    EXPECT_EQ(slots(*g), "a1,a2,b1,b2");
    g->sort(byLetter, 1);
    EXPECT_EQ(slots(*g), "b1,b2,a1,a2");
}

TEST(VwGroup, SetMaxSizeDestroysTheSurplus) {
    std::vector<std::string> log;
    auto g = make<VwGroup>();
    for (const char* n : {"a", "b", "c"}) g->add(probe(n, &log));
    // Returns the new size and destroys the surplus b and c in list order.
    EXPECT_EQ(g->set_maxSize(1), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"x:b", "x:c"}));
    EXPECT_EQ(slots(*g), "a");
    EXPECT_EQ(g->length, 1);
    // A negative size is stored as its absolute value, in the constructor as well.
    EXPECT_EQ(g->set_maxSize(-3), 3);
    EXPECT_EQ(make<VwGroup>(-4)->maxSize(), 4);
}

TEST(VwGroup, PassesReachMembersAddedDuringThePass) {
    std::vector<std::string> log;
    auto g = make<VwGroup>();
    auto a = probe("a", &log), b = probe("b", &log), late = probe("late", &log);
    g->add(a);
    g->add(b);
    // late goes in at index 2, ahead of the pass, and is updated in the same pass.
    a->onUpdate = [&] { g->add(late); };
    g->update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:b", "u:late"}));

    // A member that splices itself out makes the next one miss the pass.
    log.clear();
    // a splices itself from index 0, so b moves into that index and the pass, now at 1, reaches
    // late instead.
    a->onUpdate = [&] { g->remove(a, true); };
    g->update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:late"}));
}

TEST(VwGroup, UpdateAndDrawFollowTheFlagsKillReviveDestroy) {
    std::vector<std::string> log;
    auto g = make<VwGroup>();
    auto a = probe("a", &log), b = probe("b", &log), c = probe("c", &log);
    g->add(a);
    g->add(b);
    g->add(c);
    a->set_active(false);
    b->set_visible(false);
    c->set_exists(false);
    // update skips inactive a and non-existing c; draw skips invisible b and c.
    g->update(0);
    g->draw();
    EXPECT_EQ(log, (std::vector<std::string>{"u:b", "d:a"}));

    // kill reaches only existing members, plus the group itself.
    g->kill();
    EXPECT_FALSE(a->alive() || b->alive() || g->alive() || g->exists());
    EXPECT_TRUE(c->alive());  // did not exist: not killed
    // revive also restores c, which kill had skipped.
    g->revive();
    EXPECT_TRUE(a->exists() && b->exists() && c->exists() && g->exists());

    log.clear();
    // Each member is destroyed in slot order. The list is released, but length keeps its last
    // value of 3.
    g->destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"x:a", "x:b", "x:c"}));
    EXPECT_EQ(g->members, nullptr);
    EXPECT_EQ(g->length, 3);
    g->destroy();  // a second destroy does nothing more
}

TEST(VwGroup, IteratorSkipsEmptySlotsAndStopsAtItsLength) {
    auto g = make<VwGroup>();
    auto a = probe("a"), hole = probe("hole"), b = probe("b");
    g->add(a);
    g->add(hole);
    g->add(b);
    g->remove(hole);
    // The hole left at index 1 is skipped.
    auto it = g->iterator();
    EXPECT_EQ(it->next(), a);
    EXPECT_EQ(it->next(), b);
    EXPECT_FALSE(it->hasNext());
    // next past the end returns null instead of throwing.
    EXPECT_EQ(it->next(), nullptr);

    // Takes its length (3) now but reads the live list, so later adds count only within that
    // length.
    auto before = g->iterator();
    g->add(probe("fills-hole"));  // into slot 1 of the live list: visited
    g->add(probe("appended"));    // past the length the iterator took: not visited
    std::string seen;
    while (before->hasNext()) seen += static_cast<Probe&>(*before->next()).name + ";";
    EXPECT_EQ(seen, "a;fills-hole;b;");

    // Only members that pass the predicate are returned.
    auto filtered = g->iterator([](const Ref<VwBasic>& m) { return static_cast<Probe&>(*m).name == "b"; });
    EXPECT_EQ(filtered->next(), b);
    EXPECT_EQ(filtered->next(), nullptr);
}

TEST(VwGroup, StaticHelpers) {
    auto g = make<VwGroup>();
    auto a = probe("a"), b = probe("b");
    g->add(a);
    g->add(b);
    std::vector<std::string> asked;
    // The callback is asked once per member, a then b, and is true only for b with a positive x.
    VwGroup::OverlapCallback cb = [&](const Ref<VwBasic>& m, double x, double, bool, const Ref<VwCamera>&) {
        asked.push_back(static_cast<Probe&>(*m).name);
        return x > 0 && m == b;
    };
    EXPECT_TRUE(VwGroup::overlaps(cb, g, 1, 0, false, nullptr));
    EXPECT_FALSE(VwGroup::overlaps(cb, g, -1, 0, false, nullptr));
    EXPECT_FALSE(VwGroup::overlaps(cb, nullptr, 1, 0, false, nullptr));
    // The first call stops at b, which answered true. The second asks both and fails. The null
    // group asks nothing.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b", "a", "b"}));

    // resolveGroup returns the member itself only when it is a group; a probe and null both give
    // null.
    EXPECT_EQ(VwGroup::resolveGroup(g), g);
    EXPECT_EQ(VwGroup::resolveGroup(a), nullptr);
    EXPECT_EQ(VwGroup::resolveGroup(nullptr), nullptr);
}

// Every typed view compiles for a member class of the game's own, used or not.
template class velder::VwTypedGroup<Probe>;

TEST(VwGroup, TypedGroupGivesTypedMembers) {
    auto g = make<VwTypedGroup<Probe>>();
    // The typed add returns Ref<Probe>, so no cast is needed.
    auto a = g->add(probe("a"));
    static_assert(std::is_same_v<decltype(a), Ref<Probe>>);
    EXPECT_EQ(g->at(0)->name, "a");
    // The typed view shares VwGroup's class info and its registered name.
    EXPECT_EQ(&g->classInfo(), &VwGroup::staticClass());
    EXPECT_EQ(g->classInfo().name(), "velder.group.VwTypedGroup");
}

TEST(VwGroup, OperationsByName) {
    auto g = make<VwGroup>();
    auto a = probe("a");
    // add is invoked by name through the runtime, with the member wrapped as a Dynamic.
    runtime::getPropertyByName(g.get(), "add").call({runtime::Dynamic(a)});
    EXPECT_EQ(g->length, 1);
    // Setting by name applies the same absolute-value rule as set_maxSize.
    runtime::setPropertyByName(g.get(), "maxSize", -5);
    EXPECT_EQ(g->maxSize(), 5);
    EXPECT_EQ(runtime::getPropertyByName(g.get(), "countLiving").call().toInt(), 1);
    auto names = runtime::fieldNames(g.get());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"members", "maxSize", "length", "_marker"}));
    EXPECT_EQ(names.back(), "_cameras");
    // Creating by class name passes -2 as the size, which becomes 2.
    auto made = runtime::ClassInfo::find("velder.group.VwTypedGroup")->create({runtime::Dynamic(-2)});
    EXPECT_EQ(runtime::cast<VwGroup>(made)->maxSize(), 2);
}

TEST(VwGroup, GetRandomPicksWithinTheRangeEmptySlotsIncluded) {
    auto g = make<VwGroup>();
    // An empty group gives null.
    EXPECT_EQ(g->getRandom(), nullptr);
    auto a = probe("a"), b = probe("b"), c = probe("c");
    g->add(a);
    g->add(b);
    g->add(c);
    // Start 1 with length 1 can only pick b.
    EXPECT_EQ(g->getRandom(1, 1), b);
    EXPECT_EQ(g->getRandom(-5, 0) != nullptr, true);
    g->remove(a);
    g->remove(b);
    g->remove(c);
    EXPECT_EQ(g->getRandom(), nullptr);  // only empty slots
    g->add(c);                           // fills slot 0
    bool sawNull = false, sawC = false;
    // Slots 1 and 2 stay holes, so some of the 200 picks are null and some are c.
    for (int i = 0; i < 200; ++i) (g->getRandom() ? sawC : sawNull) = true;
    EXPECT_TRUE(sawNull && sawC);
}

namespace {

// The text of the engine error the call raises, or "" when it raises none.
std::string errorOf(const std::function<void()>& call) {
    // Errors other than runtime::Error pass through.
    try {
        call();
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "";
}

VwGroup::Comparison byName() {
    // Returns order when x's name is smaller; this casts both members, so it does not handle
    // holes.
    return [](int32_t order, const Ref<VwBasic>& x, const Ref<VwBasic>& y) {
        const std::string& nx = static_cast<Probe&>(*x).name;
        const std::string& ny = static_cast<Probe&>(*y).name;
        return nx < ny ? order : nx > ny ? -order : 0;
    };
}

}  // namespace

TEST(VwGroup, AComparisonThatChangesTheGroupItSortsIsRefusedAndTheGroupKept) {
    struct Case {
        const char* name;
        std::function<void(VwGroup&)> change;
    };
    // Each case runs an operation on the group from inside a sort's comparison. The error must
    // name that operation, and the group must keep d,c,b,a. The sort case checks that a sort
    // started inside a sort is refused.
    const Case cases[] = {
        {"add", [](VwGroup& g) { g.add(probe("new")); }},
        {"insert", [](VwGroup& g) { g.insert(0, probe("new")); }},
        {"recycle", [](VwGroup& g) { g.recycle(&Probe::staticClass()); }},
        {"remove", [](VwGroup& g) { g.remove(g.members->at(0), true); }},
        {"replace", [](VwGroup& g) { g.replace(g.members->at(0), probe("new")); }},
        {"clear", [](VwGroup& g) { g.clear(); }},
        {"maxSize", [](VwGroup& g) { g.set_maxSize(1); }},
        {"sort", [](VwGroup& g) { g.sort(byName()); }},
    };
    for (const Case& k : cases) {
        auto g = make<VwGroup>();
        for (const char* n : {"d", "c", "b", "a"}) g->add(probe(n));
        VwGroup::Comparison changing = [&](int32_t order, const Ref<VwBasic>& x, const Ref<VwBasic>& y) {
            k.change(*g);
            return byName()(order, x, y);
        };
        // The error is caught outside the sort, so the assertions see the group after the refusal.
        const std::string error = errorOf([&] { g->sort(changing); });
        EXPECT_NE(error.find(std::string("VwTypedGroup.") + k.name), std::string::npos) << k.name << ": " << error;
        EXPECT_EQ(slots(*g), "d,c,b,a") << k.name;  // neither the change nor the sort took place
        EXPECT_EQ(g->length, 4) << k.name;
        // After a refused sort the group is usable again; sorting and adding both work.
        g->sort(byName());  // a sort refused is over: the group sorts and changes again
        g->add(probe("e"));
        EXPECT_EQ(slots(*g), "a,b,c,d,e") << k.name;
    }
}

TEST(VwGroup, AComparisonThatDestroysTheGroupEndsTheSort) {
    std::vector<std::string> log;
    auto g = make<VwGroup>();
    for (const char* n : {"b", "a"}) g->add(probe(n, &log));
    // Destroying the group from the comparison must end the sort, not go on with a released list.
    g->sort([&](int32_t order, const Ref<VwBasic>& x, const Ref<VwBasic>& y) {
        g->destroy();
        return byName()(order, x, y);
    });
    EXPECT_EQ(g->members, nullptr);
    // Each member is destroyed once, in its list order from before the sort.
    EXPECT_EQ(log, (std::vector<std::string>{"x:b", "x:a"}));
}

TEST(VwGroup, SortKeepsEveryMemberWhateverTheComparisonAnswers) {
    // Answers that contradict each other and change from call to call, as a shuffle by sort gives.
    std::mt19937 random(7);
    auto g = make<VwGroup>();
    for (int i = 0; i < 300; ++i) g->add(probe(std::to_string(i)));
    const VwGroup::MemberList before = *g->members;
    for (int round = 0; round < 20; ++round) {
        g->sort(
            [&](int32_t, const Ref<VwBasic>&, const Ref<VwBasic>&) { return static_cast<int32_t>(random() % 3) - 1; });
        // Whatever the answers, no member is lost or duplicated.
        ASSERT_TRUE(std::is_permutation(g->members->begin(), g->members->end(), before.begin(), before.end())) << round;
        EXPECT_EQ(g->length, 300);
    }
}

TEST(VwGroup, AGroupCannotComeToHoldItself) {
    // Each case closes a ring into the chain a > b > c, where c holds one probe.
    struct Case {
        const char* name;
        const char* operation;
        std::function<void(VwGroup& a, VwGroup& b, VwGroup& c)> close;
    };
    const auto factoryOf = [](VwGroup& g) { return VwGroup::MemberFactory([&g] { return Ref<VwBasic>(&g); }); };
    // Each case tries to make c hold itself or one of its ancestors, directly or through a
    // factory. Through recycle on a growing group the error names add; when the group is full it
    // names recycle.
    const Case cases[] = {
        {"itself", "add", [](VwGroup&, VwGroup&, VwGroup& c) { c.add(Ref<VwBasic>(&c)); }},
        {"the group holding it", "add", [](VwGroup&, VwGroup& b, VwGroup& c) { c.add(Ref<VwBasic>(&b)); }},
        {"a group further up", "add", [](VwGroup& a, VwGroup&, VwGroup& c) { c.add(Ref<VwBasic>(&a)); }},
        {"inserted", "insert", [](VwGroup& a, VwGroup&, VwGroup& c) { c.insert(0, Ref<VwBasic>(&a)); }},
        {"in another's place", "replace",
         [](VwGroup& a, VwGroup&, VwGroup& c) { c.replace(c.members->at(0), Ref<VwBasic>(&a)); }},
        {"made by a recycling factory", "add",
         [&](VwGroup& a, VwGroup&, VwGroup& c) { c.recycle(nullptr, factoryOf(a)); }},
        {"made for an empty slot of a full group", "recycle",
         [&](VwGroup& a, VwGroup&, VwGroup& c) {
             // Capacity 1 with a hole, so recycle takes the path for filling an empty slot of a
             // full group.
             c.set_maxSize(1);
             c.remove(c.members->at(0));
             c.recycle(nullptr, factoryOf(a));
         }},
    };
    for (const Case& k : cases) {
        std::vector<std::string> log;
        auto a = make<VwGroup>(), b = make<VwGroup>(), c = make<VwGroup>();
        a->add(b);
        b->add(c);
        c->add(probe("p", &log));
        const std::string error = errorOf([&] { k.close(*a, *b, *c); });
        EXPECT_NE(error.find(std::string("VwTypedGroup.") + k.operation + ":"), std::string::npos)
            << k.name << ": " << error;
        EXPECT_NE(error.find("hold itself"), std::string::npos) << k.name << ": " << error;
        // Nothing was added, so c still has one slot.
        EXPECT_EQ(c->length, 1) << k.name;
        // Slot 0 holds the probe or the hole, never a group.
        EXPECT_EQ(VwGroup::resolveGroup(Ref<VwBasic>(c->at(0))), nullptr) << k.name;  // no group came in

        // The tree is still a tree: every pass over it ends.
        a->update(0);
        int visited = 0;
        a->forEach([&](const Ref<VwBasic>&) { ++visited; }, true);
        // The recursive pass visits b and c, plus the probe when it is still held; in the last
        // case only its hole remains.
        EXPECT_EQ(visited, c->at(0) ? 3 : 2) << k.name;
        a->destroy();
        // Destroying the top group reaches down to c.
        EXPECT_EQ(c->members, nullptr) << k.name;
    }
}

TEST(VwGroup, ADestroyedGroupRefusesMembersAndStaysDestroyed) {
    struct Case {
        const char* operation;
        int32_t maxSize;
        std::function<void(VwGroup&, const VwGroup::MemberFactory&)> call;
    };
    // recycle is tried with no limit, with room left (size 2) and when full (size 1), so each of
    // its paths meets the check.
    const Case cases[] = {
        {"add", 0, [](VwGroup& g, const VwGroup::MemberFactory&) { g.add(probe("late")); }},
        {"insert", 0, [](VwGroup& g, const VwGroup::MemberFactory&) { g.insert(0, probe("late")); }},
        {"recycle", 0, [](VwGroup& g, const VwGroup::MemberFactory& f) { g.recycle(nullptr, f); }},
        {"recycle", 2, [](VwGroup& g, const VwGroup::MemberFactory& f) { g.recycle(nullptr, f); }},
        {"recycle", 1, [](VwGroup& g, const VwGroup::MemberFactory& f) { g.recycle(nullptr, f); }},
        {"recycleCreateObject", 0,
         [](VwGroup& g, const VwGroup::MemberFactory& f) { g.recycleCreateObject(nullptr, f); }},
    };
    for (const Case& k : cases) {
        auto g = make<VwGroup>(k.maxSize);
        auto member = probe("m");
        g->add(member);
        g->destroy();
        int made = 0;
        const VwGroup::MemberFactory factory = [&] {
            ++made;
            return Ref<VwBasic>(probe("made"));
        };
        // The factory counts its calls, so the test can show the refusal came before any member
        // was made.
        const std::string error = errorOf([&] { k.call(*g, factory); });
        EXPECT_NE(error.find(std::string("VwTypedGroup.") + k.operation + ":"), std::string::npos)
            << k.operation << " " << k.maxSize << ": " << error;
        EXPECT_NE(error.find("destroyed"), std::string::npos) << error;
        EXPECT_EQ(made, 0) << k.operation << " " << k.maxSize;  // refused before anything was made
        EXPECT_EQ(g->members, nullptr);
        // length keeps its value from before the destroy.
        EXPECT_EQ(g->length, 1);
        EXPECT_EQ(g->remove(member), nullptr);  // what stays safe on a destroyed group
        g->destroy();
    }
}

TEST(VwGroup, AMaxSizeWithoutAnAbsoluteValueIsRefused) {
    // -2147483648 has no 32-bit absolute value; NaN by name is no integer at all.
    struct Case {
        const char* name;
        std::function<void(VwGroup&)> set;
        const char* value;
    };
    // INT32_MIN is tried directly and by name, and NaN by name. The error must name maxSize and
    // the value given.
    const Case cases[] = {
        {"set_maxSize", [](VwGroup& g) { g.set_maxSize(INT32_MIN); }, "-2147483648"},
        {"by name", [](VwGroup& g) { runtime::setPropertyByName(&g, "maxSize", INT32_MIN); }, "-2147483648"},
        {"NaN by name", [](VwGroup& g) { runtime::setPropertyByName(&g, "maxSize", std::nan("")); }, "Float NaN"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> log;
        auto g = make<VwGroup>(5);
        for (const char* n : {"a", "b", "c"}) g->add(probe(n, &log));
        const std::string error = errorOf([&] { k.set(*g); });
        EXPECT_NE(error.find("VwTypedGroup.maxSize"), std::string::npos) << k.name << ": " << error;
        EXPECT_NE(error.find(k.value), std::string::npos) << k.name << ": " << error;
        // The size is unchanged and no member was destroyed as surplus.
        EXPECT_EQ(g->maxSize(), 5) << k.name;
        EXPECT_EQ(slots(*g), "a,b,c") << k.name;
        EXPECT_TRUE(log.empty()) << k.name;  // nothing destroyed
    }
    // The constructor and class-based creation refuse the same values.
    EXPECT_NE(errorOf([] { make<VwGroup>(INT32_MIN); }), "");
    const auto* groupClass = runtime::ClassInfo::find("velder.group.VwTypedGroup");
    EXPECT_NE(errorOf([&] { groupClass->create({runtime::Dynamic(std::nan(""))}); }), "");

    // Every other negative size is its absolute value.
    auto g = make<VwGroup>();
    // -INT32_MAX has an absolute value that fits, so it is accepted.
    EXPECT_EQ(g->set_maxSize(-INT32_MAX), INT32_MAX);
    EXPECT_EQ(make<VwGroup>(-INT32_MAX)->maxSize(), INT32_MAX);
}
