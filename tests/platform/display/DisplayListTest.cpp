/*
 * Tests the display list and the geometry of display objects. They cover child order and
 * reparenting, `contains`, the exact error text for misuse, stage events across a subtree,
 * rotation wrapping, scaled width and height, copy semantics of `scrollRect` and `colorTransform`,
 * unclamped alpha, and local-to-global conversion. Most ordering checks compare the container's
 * children, read by index through `childNames`, with an expected list of names given by `named`.
 * Each test builds its own objects, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Transform.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

// Gives each sprite a name so that child order can be checked as a list of strings.
Ref<Sprite> named(const std::string& name) {
    auto s = make<Sprite>();
    s->name = name;
    return s;
}

// Reads children by index from 0 up to `numChildren`, so the vector follows `getChildAt` order,
// bottom to top.
std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> names;
    for (int i = 0; i < c.get_numChildren(); ++i) names.push_back(c.getChildAt(i)->name);
    return names;
}

}  // namespace

// Trace: a and b give [a, b]; `addChildAt(c, 0)` gives [c, a, b]; adding c again moves it to the
// end, [a, b, c], and does not duplicate it; `addChildAt(c, 0)` moves it back to the front.
TEST(DisplayListTest, AddingKeepsOrderAndReAddingMovesToTheTop) {
    auto parent = make<Sprite>();
    auto a = named("a"), b = named("b"), c = named("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChildAt(c, 0);
    EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"c", "a", "b"}));
    parent->addChild(c);
    EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(parent->getChildIndex(b), 1);
    parent->addChildAt(c, 0);
    EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"c", "a", "b"}));
    // `removeChildAt` returns the removed object and clears its parent, while the remaining child
    // b keeps the container as its parent.
    EXPECT_EQ(parent->removeChildAt(1), a);
    EXPECT_EQ(a->get_parent(), nullptr);
    parent->removeChild(c);
    EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b"}));
    EXPECT_EQ(b->get_parent(), parent.get());
}

// Adding a child to a second container takes it out of the first one, so it never has two parents.
TEST(DisplayListTest, ChildTakenFromAnotherParentLeavesIt) {
    auto first = make<Sprite>(), second = make<Sprite>();
    auto child = named("child");
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(first->get_numChildren(), 0);
    EXPECT_EQ(child->get_parent(), second.get());
}

// `contains` is true for the container itself and for descendants at any depth. It is false for
// ancestors, for unrelated objects and for null.
TEST(DisplayListTest, ContainsCoversDescendantsAndItself) {
    auto root = make<Sprite>(), mid = make<Sprite>(), leaf = make<Sprite>(), stranger = make<Sprite>();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(root->contains(leaf));
    EXPECT_TRUE(root->contains(root));
    EXPECT_FALSE(mid->contains(root));
    EXPECT_FALSE(root->contains(stranger));
    EXPECT_FALSE(root->contains(nullptr));
}

// Each call must throw `runtime::Error` with this exact message. All cases run against the same
// tree (root holding only mid), so the checks after the loop show that no failing call changed the
// tree.
TEST(DisplayListTest, MisuseRaisesErrors) {
    auto root = make<Sprite>(), mid = make<Sprite>(), stranger = make<Sprite>();
    root->addChild(mid);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // Root has one child, so 2 is past the end for `addChildAt` (1 would append), 1 is past the
    // end for `removeChildAt`, and 5 for `getChildAt`.
    const Case cases[] = {
        {"itself", [&] { root->addChild(root); },
         "An object cannot be added as a child of itself or of one of its children."},
        {"ancestor", [&] { mid->addChild(root); },
         "An object cannot be added as a child of itself or of one of its children."},
        {"null", [&] { root->addChild(nullptr); }, "Parameter child must be non-null."},
        {"index past end", [&] { root->addChildAt(stranger, 2); }, "The supplied index is out of bounds."},
        {"negative index", [&] { root->addChildAt(stranger, -1); }, "The supplied index is out of bounds."},
        {"remove stranger", [&] { root->removeChild(stranger); },
         "The supplied DisplayObject must be a child of the caller."},
        {"index of stranger", [&] { root->getChildIndex(stranger); },
         "The supplied DisplayObject must be a child of the caller."},
        {"remove past end", [&] { root->removeChildAt(1); }, "The supplied index is out of bounds."},
        {"child past end", [&] { root->getChildAt(5); }, "The supplied index is out of bounds."},
    };
    // A call that returns normally is reported as a failure; a thrown error has its message
    // compared with the expected text.
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    EXPECT_EQ(childNames(*root).size(), 1u);  // nothing changed
    EXPECT_EQ(stranger->get_parent(), nullptr);
}

// Each log entry is the listener's name, then "!" if the event's target is another object, then
// "+" or "-" for whether `get_stage` is already set. "branch+", "leaf+", "other+" therefore means
// that each object gets its own event, parents before children, with the stage set before
// dispatch.
TEST(DisplayListTest, AddedToStageReachesTheWholeSubtreeParentsFirst) {
    auto stage = make<Stage>(100, 100);
    auto branch = named("branch"), leaf = named("leaf"), other = named("other");
    branch->addChild(leaf);
    branch->addChild(other);
    std::vector<std::string> log;
    for (auto& o : {branch, leaf, other}) {
        // The listener captures a plain pointer to its own object, not a `Ref`.
        DisplayObject* self = o.get();
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, self](Event& e) {
            log.push_back(self->name + (e.target.get() == self ? "" : "!") + (self->get_stage() ? "+" : "-"));
        });
        o->addEventListener(Event::REMOVED_FROM_STAGE,
                            [&log, self](Event&) { log.push_back("removed " + self->name); });
    }
    auto holder = make<Sprite>();
    holder->addChild(branch);  // off stage: nothing yet
    EXPECT_TRUE(log.empty());
    // Only the holder is added directly. Events still reach the nested branch, which is already in
    // place, and `leaf` sees the stage.
    stage->addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"branch+", "leaf+", "other+"}));
    EXPECT_EQ(leaf->get_stage(), stage.get());
    log.clear();
    // Removal notifies the same objects in the same parent-first order, and afterwards their stage
    // pointers are cleared.
    stage->removeChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"removed branch", "removed leaf", "removed other"}));
    EXPECT_EQ(leaf->get_stage(), nullptr);
}

// `leaf` outlives the block, while stage and mid are released at its end. The remove and re-add
// leave mid attached, so the release happens while the branch is on stage. Afterwards leaf must
// report neither a stage nor a parent.
TEST(DisplayListTest, StageGoneLeavesNoDanglingStagePointers) {
    auto leaf = make<Sprite>();
    {
        auto stage = make<Stage>(10, 10);
        auto mid = make<Sprite>();
        stage->addChild(mid);
        mid->addChild(leaf);
        EXPECT_EQ(leaf->get_stage(), stage.get());
        stage->removeChild(mid);
        stage->addChild(mid);
    }  // stage and mid released while still holding leaf's branch
    EXPECT_EQ(leaf->get_stage(), nullptr);
    EXPECT_EQ(leaf->get_parent(), nullptr);
}

// Rotation reads back in the range (-180, 180]. For example, 270 becomes -90, -190 becomes 170,
// -180 becomes 180, and 720 becomes 0.
TEST(DisplayObjectTest, RotationReadsBackWithinAHalfTurn) {
    struct Case {
        double set, read;
    };
    auto o = make<Sprite>();
    for (Case c : {Case{90, 90}, Case{270, -90}, Case{-190, 170}, Case{180, 180}, Case{-180, 180}, Case{720, 0}}) {
        o->set_rotation(c.set);
        EXPECT_DOUBLE_EQ(o->get_rotation(), c.read) << c.set;
    }
}

// Width is the bounds times the scale. A 10x20 bitmap with scaleX 2 is 20 wide, and with scaleY
// 0.5 it is 10 tall. `set_width(5)` sets scaleX to 5 / 10 = 0.5. After a 90° turn, the 5x10 scaled
// box is 10 wide and 5 tall.
TEST(DisplayObjectTest, WidthAndHeightAreScaledBoundsAndSettingThemScales) {
    auto bitmap = make<Bitmap>(make<BitmapData>(10, 20));
    EXPECT_EQ(bitmap->get_width(), 10);
    bitmap->set_scaleX(2);
    bitmap->set_scaleY(0.5);
    EXPECT_EQ(bitmap->get_width(), 20);
    EXPECT_EQ(bitmap->get_height(), 10);
    bitmap->set_width(5);
    EXPECT_DOUBLE_EQ(bitmap->get_scaleX(), 0.5);
    bitmap->set_rotation(90);
    EXPECT_DOUBLE_EQ(bitmap->get_width(), 10);  // the turned height
    EXPECT_DOUBLE_EQ(bitmap->get_height(), 5);

    // The 4x4 child at (6, -2) scaled by 3 across gives width 12 and height 4. `getBounds` in the
    // container's own space ignores that scale and keeps (6, -2).
    auto container = make<Sprite>();
    auto child = make<Bitmap>(make<BitmapData>(4, 4));
    child->set_x(6);
    child->set_y(-2);
    container->addChild(child);
    container->set_scaleX(3);
    EXPECT_DOUBLE_EQ(container->get_width(), 12);
    EXPECT_DOUBLE_EQ(container->get_height(), 4);
    Rectangle bounds = child->getBounds(container.get());
    EXPECT_EQ(bounds.x, 6);
    EXPECT_EQ(bounds.y, -2);

    // With zero-width content, setting a width leaves scaleX at 1 instead of dividing by zero.
    auto empty = make<Sprite>();
    empty->set_width(100);  // nothing to scale
    EXPECT_EQ(empty->get_scaleX(), 1);
    EXPECT_EQ(empty->get_width(), 0);
}

// The getters return copies and the setters store copies, so changes reach the object only through
// a setter call.
TEST(DisplayObjectTest, ScrollRectAndColorTransformAreCopies) {
    auto o = make<Sprite>();
    EXPECT_EQ(o->get_scrollRect(), nullptr);
    o->set_scrollRect(make<Rectangle>(1, 2, 30, 40));
    Ref<Rectangle> r = o->get_scrollRect();
    r->x = 10;
    EXPECT_EQ(o->get_scrollRect()->x, 1);  // not yet assigned back
    o->set_scrollRect(r);
    EXPECT_EQ(o->get_scrollRect()->x, 10);
    r->x = 99;
    EXPECT_EQ(o->get_scrollRect()->x, 10);  // the stored one is a copy too
    EXPECT_EQ(o->get_width(), 30);          // the scroll rectangle is the visible extent
    o->set_scrollRect(nullptr);
    EXPECT_EQ(o->get_scrollRect(), nullptr);

    // The default colour transform has redMultiplier 1, and editing the returned copy leaves the
    // stored one unchanged.
    Ref<ColorTransform> ct = o->get_transform()->get_colorTransform();
    ct->redMultiplier = 0.25;
    EXPECT_EQ(o->get_transform()->get_colorTransform()->redMultiplier, 1);
    o->get_transform()->set_colorTransform(ct);
    EXPECT_EQ(o->get_transform()->get_colorTransform()->redMultiplier, 0.25);
}

// Alpha is stored as given, even outside 0..1. Reading "alpha" by name through
// `runtime::getPropertyByName` returns the same stored value.
TEST(DisplayObjectTest, AlphaIsNotClampedAndFiltersAreKept) {
    auto o = make<Sprite>();
    o->set_alpha(2.5);
    EXPECT_EQ(o->get_alpha(), 2.5);
    o->set_alpha(-1);
    EXPECT_EQ(o->get_alpha(), -1);
    auto filters = make<runtime::Array>(std::vector<runtime::Dynamic>{1, "glow"});
    o->set_filters(filters);
    EXPECT_EQ(o->get_filters().asArray(), filters);
    EXPECT_EQ(runtime::getPropertyByName(o.get(), "alpha").toFloat(), -1);
}

// The mouse check works backwards through outer only: stage point (14, 10) minus x 10 gives (4,
// 10), and dividing by scale 2 gives (2, 5). The round trip through `globalToLocal` uses a
// tolerance because the rotation brings floating-point error.
TEST(DisplayObjectTest, LocalAndGlobalCoordinatesFollowNestedTransforms) {
    auto stage = make<Stage>(200, 200);
    auto outer = make<Sprite>(), inner = make<Sprite>();
    stage->addChild(outer);
    outer->addChild(inner);
    outer->set_x(10);
    outer->set_scaleX(2);
    outer->set_scaleY(2);
    inner->set_y(5);
    inner->set_rotation(90);
    Point g = inner->localToGlobal(Point(1, 0));
    EXPECT_DOUBLE_EQ(g.x, 10);  // (1,0) turned to (0,1), +5 down, scaled by 2, +10 across
    EXPECT_DOUBLE_EQ(g.y, 12);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);
    stage->mouseMove(14, 10);
    EXPECT_DOUBLE_EQ(outer->get_mouseX(), 2);
    EXPECT_DOUBLE_EQ(outer->get_mouseY(), 5);
}
