/*
 * Tests a sprite group whose members are offset by the group's position when they join and moved
 * back when they leave, and which passes position, alpha, flags, points and clip changes on to
 * every member, including members of nested groups. Each sprite comes from box, which records it
 * in made so TearDown destroys it after the test; groups are not recorded, so tests that need a
 * group released destroy it themselves. The last test runs a headless game whose state publishes
 * its group through a static pointer, then reads screen pixels to check that members are drawn
 * where the moving group carries them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/velder/HeadlessGame.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/group/VwTypedSpriteGroup.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// A sprite that counts the alpha and clip rectangle writes it gets.
class CountingSprite : public VwSprite {
public:
    RUNTIME_CLASS(CountingSprite)
    using VwSprite::VwSprite;
    // Both counters are bumped before the base setter runs, so a write counts even when it stores
    // the same value.
    int alphaWrites = 0;
    int clipWrites = 0;
    double set_alpha(double value) override {
        ++alphaWrites;
        return VwSprite::set_alpha(value);
    }
    Ref<VwRect> set_clipRect(const Ref<VwRect>& rect) override {
        ++clipWrites;
        return VwSprite::set_clipRect(rect);
    }
};

RUNTIME_DEFINE_CLASS(CountingSprite) {
    return runtime::ClassBuilder<Self>("test.CountingSprite", &VwSprite::staticClass()).constructor<>();
}

// Sprites own their graphics, which only destroy lets go: the tests' sprites go at the end.
std::vector<Ref<VwSprite>> made;

class SpriteGroup : public ::testing::Test {
protected:
    void TearDown() override {
        // Destroying each recorded sprite releases its graphic, and clearing the vector leaves the
        // next test starting empty.
        for (const auto& s : made) s->destroy();
        made.clear();
    }
};

// The sprite is recorded before its size × size graphic is made, so TearDown reaches it even when
// a later check fails.
Ref<CountingSprite> box(double x, double y, int size = 10, uint32_t color = 0xFFFF0000) {
    auto s = make<CountingSprite>(x, y);
    made.push_back(s);
    s->makeGraphic(size, size, color);
    return s;
}

}  // namespace

// Group at (100, 50) and sprite at (10, 5): joining adds the group's position to give (110, 55),
// and leaving subtracts it again; the alpha of 0.5 is not undone on leaving.
TEST_F(SpriteGroup, ASpriteEntersOffsetAndLeavesMovedBack) {
    auto group = make<VwTypedSpriteGroup>(100, 50);
    group->set_alpha(0.5);
    auto sprite = box(10, 5);
    group->add(sprite);
    EXPECT_EQ(sprite->x(), 110);
    EXPECT_EQ(sprite->y(), 55);
    EXPECT_EQ(sprite->alpha(), 0.5);
    EXPECT_EQ(group->get_length(), 1);
    EXPECT_EQ(group->velderType(), VwBasic::TYPE_SPRITEGROUP);

    group->add(sprite);  // already a member: not moved again
    EXPECT_EQ(sprite->x(), 110);

    group->remove(sprite);
    EXPECT_EQ(sprite->x(), 10);
    EXPECT_EQ(sprite->y(), 5);
    EXPECT_EQ(sprite->alpha(), 0.5);
    group->remove(sprite);  // no longer a member: left where it is
    EXPECT_EQ(sprite->x(), 10);
}

TEST_F(SpriteGroup, ASpriteAFullGroupRefusesStaysWhereItWas) {
    // The third argument is the group's maxSize of 1, so after the first box the group is full and
    // both add and insert leave the refused sprite's x at 10.
    auto group = make<VwTypedSpriteGroup>(100, 0, 1);
    group->add(box(0, 0));
    auto refused = box(10, 0);
    group->add(refused);
    EXPECT_EQ(refused->x(), 10);
    group->insert(0, refused);
    EXPECT_EQ(refused->x(), 10);
    auto inserted = make<VwTypedSpriteGroup>(20, 0);
    auto s = box(1, 0);
    // Insert into a group with room offsets like add: 1 + 20 = 21.
    inserted->insert(0, s);
    EXPECT_EQ(s->x(), 21);
}

// set_x reaches every member whatever its exists flag, while setPosition skips members that do not
// exist, so gone stays at 10 while alive goes to 20.
TEST_F(SpriteGroup, MovesReachMembersByTheirRules) {
    auto group = make<VwTypedSpriteGroup>();
    auto alive = box(0, 0), gone = box(0, 0);
    group->add(alive);
    group->add(gone);
    gone->set_exists(false);

    group->set_x(10);  // every member
    EXPECT_EQ(alive->x(), 10);
    EXPECT_EQ(gone->x(), 10);
    group->setPosition(20, 5);  // only existing members
    EXPECT_EQ(alive->x(), 20);
    EXPECT_EQ(alive->y(), 5);
    EXPECT_EQ(gone->x(), 10);

    group->set_exists(false);
    group->revive();  // brings the members back
    EXPECT_TRUE(gone->exists());
    gone->set_exists(false);
    // Calling the VwBasic setter directly clears only the group's own flag and leaves alive
    // existing, which is the case the next moves check.
    group->VwBasic::set_exists(false);
    group->set_x(100);  // only the group's own x
    EXPECT_EQ(alive->x(), 20);
    group->setPosition(110, 5);  // existing members move even though the group does not exist
    // The move is the step from the group's own x of 100 to 110, so alive goes from 20 to 30.
    EXPECT_EQ(alive->x(), 30);
    group->VwBasic::set_exists(true);
    // With the group existing again, set_x moves members by 120 − 110 = 10, taking alive from 30
    // to 40.
    group->set_x(120);
    EXPECT_EQ(alive->x(), 40);
}

TEST_F(SpriteGroup, AlphaIsPassedOnAsARatio) {
    auto group = make<VwTypedSpriteGroup>();
    auto sprite = box(0, 0);
    group->add(sprite);
    sprite->set_alpha(0.8);
    group->set_alpha(2);
    EXPECT_EQ(group->alpha(), 1);
    group->set_alpha(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.4);
    group->set_alpha(1);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.8);
    sprite->alphaWrites = 0;
    group->set_alpha(1);
    EXPECT_EQ(sprite->alphaWrites, 0);
    group->set_alpha(0);
    EXPECT_EQ(sprite->alpha(), 0);
    group->set_alpha(0.6);  // no ratio left after 0: members take the group's alpha
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.6);
}

TEST_F(SpriteGroup, ChangesArePassedOnToEveryMember) {
    using Group = Ref<VwTypedSpriteGroup>;
    using Sprite = Ref<CountingSprite>;
    // One row per forwarded property: a change applied to the outer group and a check run on each
    // member afterwards.
    struct Case {
        const char* name;
        std::function<void(const Group&)> change;
        std::function<bool(const Sprite&)> passedOn;
    };
    // Captured by reference by the cameras row, so it must outlive the loop.
    auto cam = make<VwCamera>(0, 0, 10, 10);
    const Case cases[] = {
        {"angle", [](const Group& g) { g->set_angle(30); }, [](const Sprite& s) { return s->angle() == 30; }},
        {"facing", [](const Group& g) { g->set_facing(VwObject::LEFT); },
         [](const Sprite& s) { return s->facing() == VwObject::LEFT; }},
        {"flipX", [](const Group& g) { g->set_flipX(true); }, [](const Sprite& s) { return s->flipX(); }},
        {"flipY", [](const Group& g) { g->set_flipY(true); }, [](const Sprite& s) { return s->flipY(); }},
        {"moves", [](const Group& g) { g->set_moves(false); }, [](const Sprite& s) { return !s->moves(); }},
        {"immovable", [](const Group& g) { g->set_immovable(true); }, [](const Sprite& s) { return s->immovable(); }},
        {"color", [](const Group& g) { g->set_color(0x123456); },
         [](const Sprite& s) { return s->color() == 0x123456; }},
        {"blend", [](const Group& g) { g->set_blend(platform::BlendMode::ADD); },
         [](const Sprite& s) { return s->blend() == platform::BlendMode::ADD; }},
        {"solid", [](const Group& g) { g->set_solid(false); }, [](const Sprite& s) { return !s->get_solid(); }},
        {"pixelPerfectRender", [](const Group& g) { g->set_pixelPerfectRender(true); },
         [](const Sprite& s) { return s->pixelPerfectRender() == true; }},
        {"visible", [](const Group& g) { g->set_visible(false); }, [](const Sprite& s) { return !s->visible(); }},
        {"active", [](const Group& g) { g->set_active(false); }, [](const Sprite& s) { return !s->active(); }},
        {"alive", [](const Group& g) { g->set_alive(false); }, [](const Sprite& s) { return !s->alive(); }},
        {"exists", [](const Group& g) { g->set_exists(false); }, [](const Sprite& s) { return !s->exists(); }},
        {"cameras", [&](const Group& g) { g->set_cameras(std::make_shared<VwCameraList>(VwCameraList{cam})); },
         [&](const Sprite& s) { return s->get_camera() == cam; }},
        {"offset", [](const Group& g) { g->offset->set(3, 4); },
         [](const Sprite& s) { return s->offset->x() == 3 && s->offset->y() == 4; }},
        {"origin y alone", [](const Group& g) { g->origin->set_y(7); },
         [](const Sprite& s) { return s->origin->y() == 7; }},
        {"scale", [](const Group& g) { g->scale->set(2, 3); },
         [](const Sprite& s) { return s->scale->x() == 2 && s->scale->y() == 3; }},
        {"scale x by name",
         [](const Group& g) {
             // The scale point is reached by name through reflection rather than through the
             // accessor, and the write still reaches members; their y stays at 1.
             runtime::setPropertyByName(runtime::getFieldByName(g.get(), "scale").asObject().get(), "x", 2.0);
         },
         [](const Sprite& s) { return s->scale->x() == 2 && s->scale->y() == 1; }},
        {"scrollFactor", [](const Group& g) { g->scrollFactor->set(0, 0.5); },
         [](const Sprite& s) { return s->scrollFactor->x() == 0 && s->scrollFactor->y() == 0.5; }},
        {"clipRect", [](const Group& g) { g->set_clipRect(VwRect::get(5, 5, 20, 20)); },
         [](const Sprite& s) {
             // Both members sit at x 30 in a group at x 10, so the member's rectangle x is the
             // group's 5 less the member's offset of 20 from the group, which is −15; the width is
             // kept.
             return s->clipRect() && s->clipRect()->x == 5 - 30 + 10 && s->clipRect()->width == 20;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh groups for each row keep changes from piling up: inner joins at 0 + 10, and
        // nested, at 20 inside inner, is carried with it to 30, the same x as direct.
        auto group = make<VwTypedSpriteGroup>(10, 0);
        auto inner = make<VwTypedSpriteGroup>();
        auto direct = box(20, 0), nested = box(20, 0);
        group->add(direct);
        inner->add(nested);
        group->add(inner);
        c.change(group);
        EXPECT_TRUE(c.passedOn(direct));
        EXPECT_TRUE(c.passedOn(nested));  // through the inner group
    }
}

// A member whose own points are watched: it counts every coordinate written to them.
class WatchedSprite : public VwSprite {
public:
    // Watching the four points routes each coordinate write to onPartChanged below.
    WatchedSprite() {
        offset.watch();
        origin.watch();
        scale.watch();
        scrollFactor.watch();
    }
    int writes = 0;

protected:
    void onPartChanged(runtime::Object&) override { ++writes; }
};

// A member hears a change of the group's points once per coordinate written, and once more after
// a set of both.
TEST_F(SpriteGroup, PointChangesReachTheMembersOncePerWrite) {
    using Group = VwTypedSpriteGroup;
    struct Case {
        const char* what;
        std::function<void(Group&)> change;
        int passes;
    };
    const Case cases[] = {
        {"offset add", [](Group& g) { g.offset->add(1, 2); }, 2},
        {"offset set", [](Group& g) { g.offset->set(1, 2); }, 3},
        {"origin subtract", [](Group& g) { g.origin->subtract(1, 2); }, 2},
        {"origin copyFrom", [](Group& g) { g.origin->copyFrom(VwPoint::weak(3, 4)); }, 2},
        {"scale scale", [](Group& g) { g.scale->scale(2); }, 2},
        {"scale set_x", [](Group& g) { g.scale->set_x(2); }, 1},
        {"scrollFactor addPoint", [](Group& g) { g.scrollFactor->addPoint(VwPoint::weak(1, 1)); }, 2},
        {"scrollFactor set", [](Group& g) { g.scrollFactor->set(0, 0); }, 3},
    };
    for (const Case& c : cases) {
        auto group = make<Group>();
        auto sprite = make<WatchedSprite>();
        group->add(sprite);
        // Zeroed after add so that only the writes made by the change are counted.
        sprite->writes = 0;
        // Each pass writes the member's x and its y.
        c.change(*group);
        EXPECT_EQ(sprite->writes, 2 * c.passes) << c.what;
    }
}

// Unlike alpha, an unchanged clip rectangle is still passed on, so two identical sets give two
// writes.
TEST_F(SpriteGroup, AClipRectangleIsPassedOnEveryTime) {
    auto group = make<VwTypedSpriteGroup>();
    auto sprite = box(0, 0);
    group->add(sprite);
    sprite->clipWrites = 0;
    auto rect = VwRect::get(0, 0, 5, 5);
    group->set_clipRect(rect);
    group->set_clipRect(rect);
    EXPECT_EQ(sprite->clipWrites, 2);
}

// kill clears alive and exists on the members; reset brings them back and puts both at (5, 5),
// although they had joined at (50, 50) and (70, 80).
TEST_F(SpriteGroup, ResetPutsEveryMemberAtThePosition) {
    auto group = make<VwTypedSpriteGroup>(50, 50);
    auto a = box(0, 0), b = box(20, 30);
    group->add(a);
    group->add(b);
    group->kill();
    EXPECT_FALSE(a->alive());
    EXPECT_FALSE(b->exists());
    group->reset(5, 5);
    EXPECT_TRUE(a->exists());
    for (const auto& s : {a, b}) {
        EXPECT_EQ(s->x(), 5);
        EXPECT_EQ(s->y(), 5);
    }
}

// The extent spans the members: a covers 0 to 10 and b covers 30 to 40, so the width is 40;
// set_width leaves it unchanged.
TEST_F(SpriteGroup, TheExtentOfTheMembers) {
    auto group = make<VwTypedSpriteGroup>();
    EXPECT_EQ(group->get_width(), 0);
    auto a = box(0, 0), b = box(30, 0);
    group->add(a);
    group->add(b);
    EXPECT_EQ(group->get_width(), 40);
    EXPECT_EQ(group->get_height(), 10);
    group->set_width(99);
    EXPECT_EQ(group->get_width(), 40);
    // Removing leaves empty slots, which length still counts but the extent ignores.
    group->remove(a);
    group->remove(b);  // two empty slots
    EXPECT_EQ(group->get_length(), 2);
    EXPECT_EQ(group->get_width(), 0);
}

// Graphic calls return the group itself so they can be chained, and they store no graphic, pixels
// or animation.
TEST_F(SpriteGroup, TheGraphicSideDoesNothing) {
    auto group = make<VwTypedSpriteGroup>();
    EXPECT_EQ(group->makeGraphic(10, 10), group.get());
    EXPECT_EQ(group->loadGraphic(runtime::Dynamic("assets/images/star.png")), group.get());
    EXPECT_EQ(group->graphic(), nullptr);
    EXPECT_EQ(group->get_pixels(), nullptr);
    EXPECT_EQ(group->get_animation(), nullptr);
}

// The clone copies the group's x of 10 and its maxSize of 5, and clones each member, sharing the
// member's graphic.
TEST_F(SpriteGroup, CloneCopiesTheMembers) {
    auto group = make<VwTypedSpriteGroup>(10, 20, 5);
    group->add(box(1, 2));
    auto copy = runtime::cast<VwTypedSpriteGroup>(group->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->x(), 10);
    EXPECT_EQ(copy->get_maxSize(), 5);
    ASSERT_EQ(copy->get_length(), 1);
    auto member = runtime::cast<VwSprite>((*copy->get_members())[0]);
    EXPECT_NE(member, (*group->get_members())[0]);
    EXPECT_EQ(member->x(), 10);  // a sprite's clone starts at 0, then enters the new group
    EXPECT_EQ(member->graphic(), runtime::cast<VwSprite>((*group->get_members())[0])->graphic());
    // Cloned members are not in made, so destroying the copy is what releases them.
    copy->destroy();  // with the cloned members
}

// After destroy, moves, adds, removals, updates and draws do nothing, and the box added here is
// still destroyed by TearDown.
TEST_F(SpriteGroup, ADestroyedGroupIsHarmless) {
    auto group = make<VwTypedSpriteGroup>();
    auto sprite = box(0, 0);
    group->add(sprite);
    group->destroy();
    EXPECT_EQ(group->group, nullptr);
    group->set_x(10);
    group->set_alpha(0.5);
    group->setPosition(3, 3);
    group->add(box(0, 0));
    group->remove(sprite);
    group->kill();
    group->update(0.1);
    group->draw();
    EXPECT_EQ(group->get_width(), 0);
    EXPECT_EQ(group->get_length(), 0);
    EXPECT_FALSE(group->isOnScreen());
}

// length, maxSize and x can be read and written by name, and writing x by name still moves
// members, here from 0 to 5.
TEST_F(SpriteGroup, ByName) {
    auto group = make<VwTypedSpriteGroup>(0, 0, 3);
    group->add(box(0, 0));
    EXPECT_EQ(runtime::getPropertyByName(group.get(), "length").toInt(), 1);
    EXPECT_EQ(runtime::getPropertyByName(group.get(), "maxSize").toInt(), 3);
    runtime::setPropertyByName(group.get(), "maxSize", 4);
    EXPECT_EQ(group->get_maxSize(), 4);
    runtime::setPropertyByName(group.get(), "x", 5);
    EXPECT_EQ(runtime::cast<VwSprite>((*group->get_members())[0])->x(), 5);
}

// Adding inner to itself, or adding the group that holds it, throws with a message containing
// "hold itself", and inner stays empty.
TEST_F(SpriteGroup, ASpriteGroupCannotComeToHoldItself) {
    auto outer = make<VwTypedSpriteGroup>(), inner = make<VwTypedSpriteGroup>();
    outer->add(inner);
    inner->set_x(5);
    for (const auto& ring : {outer, inner}) {
        try {
            inner->add(ring);
            ADD_FAILURE() << "added";
        } catch (const runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find("hold itself"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(inner->get_length(), 0);
    // Had outer been moved before the refusal, inner's x of 5 would have shifted it.
    EXPECT_EQ(outer->x(), 0);  // refused before it was moved into the group
    EXPECT_EQ(inner->x(), 5);
    outer->update(0.1);
    outer->destroy();
    inner->destroy();
}

// A NaN maxSize set by name throws and leaves the earlier 3 in place.
TEST_F(SpriteGroup, AMaxSizeWithoutAnAbsoluteValueIsRefusedByName) {
    auto group = make<VwTypedSpriteGroup>(0, 0, 3);
    EXPECT_THROW(runtime::setPropertyByName(group.get(), "maxSize", std::nan("")), runtime::Error);
    EXPECT_EQ(group->get_maxSize(), 3);
    group->destroy();
}

namespace {

// Two red squares in a sprite group that moves 20 to the right each step.
class GroupState : public VwState {
public:
    RUNTIME_CLASS(GroupState)
    static inline VwTypedSpriteGroup* group = nullptr;
    void create() override {
        // This matches the background pixel value the test expects outside the squares.
        VwG::camera->bgColor = 0xFFFFFFFF;
        auto g = make<VwTypedSpriteGroup>(0, 10);
        g->add(box(10, 0));
        g->add(box(30, 0, 10, 0xFF0000FF));
        // 20 × 60 = 1200 per second, so a step of 1/60 s moves the group 20.
        g->velocity->set_x(20 * 60);
        group = g.get();
        add(g);
    }
    void destroy() override {
        group = nullptr;
        VwState::destroy();
    }
};

RUNTIME_DEFINE_CLASS(GroupState) {
    return runtime::ClassBuilder<Self>("test.GroupState", &VwState::staticClass()).constructor<>();
}

}  // namespace

// After the first frame the group is at x 20, so the box that joined at (10, 10) covers 30 to 39
// and 10 to 19, and the second, joined at x 30, starts at 50 and ends before 60.
TEST_F(SpriteGroup, MembersMoveWithTheGroupOnTheScreen) {
    velder::test::HeadlessGame loop(GroupState::staticClass());
    loop.frame(0);
    ASSERT_NE(GroupState::group, nullptr);
    EXPECT_DOUBLE_EQ(GroupState::group->x(), 20);
    EXPECT_EQ(loop.pixel(30, 10), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(39, 19), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(29, 10), 0xFFFFFFFFu);
    EXPECT_EQ(loop.pixel(50, 10), 0xFF0000FFu);
    EXPECT_EQ(loop.pixel(60, 10), 0xFFFFFFFFu);
}
