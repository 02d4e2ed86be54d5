/*
 * Tests VwObject's construction order, its per-update motion, its path and contact handling,
 * reset, and placement on screen and in the world. They also cover the helpers that hand out
 * pooled points and rectangles, and how the object's parts relate to pools and reference counts.
 * The fixture sets VwG to 200 × 100 with a matching camera, the size screenCenter and the screen
 * checks rely on. TracingObject logs the setters a subclass sees, showing that construction and
 * writes by name reach overrides. The last tests use the runtime reflection layer, which reads and
 * writes fields, properties, methods and statics by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/objectUtil/VwPath.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

// The global values an object reads, in the test's own VwG.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // screenCenter uses these sizes: a 20-wide object centres at (200 − 20) / 2 = 90 and a
        // 10-high one at (100 − 10) / 2 = 45.
        VwG::width = 200;
        VwG::height = 100;
        VwG::initialZoom = 1;
        camera = make<VwCamera>(0, 0, 200, 100);
        VwG::camera = camera;
    }
    velder::test::FreshVwG fresh;
    Ref<VwCamera> camera;
};

// Records the setter calls a subclass sees, construction included.
class TracingObject : public VwObject {
public:
    using VwObject::VwObject;
    // The log of setter and initVars calls, in the order they happened.
    std::vector<std::string> calls;
    double set_x(double v) override {
        calls.push_back("x" + std::to_string(static_cast<int>(v)));
        return VwObject::set_x(v);
    }
    double set_width(double v) override {
        calls.push_back("w" + std::to_string(static_cast<int>(v)));
        return VwObject::set_width(v);
    }
    void initVars() override {
        calls.push_back("initVars");
        VwObject::initVars();
    }
    // The fixed 99 lets a test tell a read through the getter from a read of the stored width.
    double get_width() const override { return 99; }
};

// A path that sets the object's velocity when it steps, and counts its steps.
class PushingPath : public VwPath {
public:
    int steps = 0;
    void update(double) override {
        ++steps;
        // object is the owner that set_path points the path at.
        object->velocity->set(10, 0);
    }
};

}  // namespace

// Only the overridden setters are logged, so set_y and set_height do not appear, and both logged
// setters run before initVars.
TEST_F(ObjectTest, ConstructionRunsTheSubclassSettersThenInitVars) {
    auto o = make<TracingObject>(3, 4, 5, 6);
    EXPECT_EQ(o->calls, (std::vector<std::string>{"x3", "w5", "initVars"}));
    EXPECT_EQ(o->velderType(), 1);
    EXPECT_EQ(o->last->x(), 3);
    EXPECT_EQ(o->last->y(), 4);
    EXPECT_EQ(o->scrollFactor->x(), 1);
    EXPECT_EQ(o->maxVelocity->y(), 10000);
    EXPECT_FALSE(o->pixelPerfectPosition);
    EXPECT_EQ(o->allowCollisions(), VwObject::ANY);
    EXPECT_FALSE(o->pixelPerfectRender().has_value());
}

// The new speed is velocity plus acceleration × elapsed, or drag towards zero when there is no
// acceleration, then capped by max unless max is 0. The object moves elapsed × the average of the
// old and new speeds. For "half a second", 4 + 8 × 0.5 = 8 and (4 + 8) / 2 × 0.5 = 3. For "drag on
// a negative speed", −5 + 2 = −3 and (−5 − 3) / 2 = −4.
TEST_F(ObjectTest, MotionStepsMatchHandComputedValues) {
    struct Case {
        const char* name;
        double velocity, acceleration, drag, max, elapsed;
        double newVelocity, moved;
    };
    const std::vector<Case> cases = {
        {"acceleration from rest", 0, 10, 0, 10000, 1, 10, 5},
        {"drag stops at zero", 5, 0, 10, 10000, 1, 0, 2.5},
        {"drag on a negative speed", -5, 0, 2, 10000, 1, -3, -4},
        {"drag ignored under acceleration", 10, -1, 1000, 0, 1, 9, 9.5},
        {"limit cuts the speed", 50, 100, 0, 100, 1, 100, 75},
        {"limit of zero means none", 50, 100, 0, 0, 1, 150, 100},
        {"speed above the limit is cut without forces", -150, 0, 0, 100, 1, -100, -125},
        {"half a second", 4, 8, 0, 10000, 0.5, 8, 3},
    };
    for (const auto& k : cases) {
        // Each case runs once on x and once on y, and the other axis has to stay still.
        for (int axis = 0; axis < 2; ++axis) {
            auto o = make<VwObject>(100, 200);
            auto set = [axis](const Ref<VwPoint>& p, double v) { axis == 0 ? p->set_x(v) : p->set_y(v); };
            set(o->velocity, k.velocity);
            set(o->acceleration, k.acceleration);
            set(o->drag, k.drag);
            set(o->maxVelocity, k.max);
            o->update(k.elapsed);
            const double v = axis == 0 ? o->velocity->x() : o->velocity->y();
            const double moved = axis == 0 ? o->x() - 100 : o->y() - 200;
            EXPECT_DOUBLE_EQ(v, k.newVelocity) << k.name << " axis " << axis;
            EXPECT_DOUBLE_EQ(moved, k.moved) << k.name << " axis " << axis;
            EXPECT_EQ(axis == 0 ? o->y() : o->x(), axis == 0 ? 200 : 100) << k.name;  // other axis at rest
        }
    }
}

// From rest, an angular acceleration of 90 for one second gives a speed of 90, and the angle moves
// by the average, 45.
TEST_F(ObjectTest, AngularMotionUsesTheAverageSpeedAndItsOwnLimit) {
    auto o = make<VwObject>();
    o->angularAcceleration = 90;
    o->update(1);
    EXPECT_DOUBLE_EQ(o->angularVelocity, 90);
    EXPECT_DOUBLE_EQ(o->angle(), 45);
    o->angularAcceleration = 0;
    o->angularDrag = 30;
    o->maxAngular = 50;  // drag takes 90 to 60, the limit to 50; the angle moves by the average, 70
    o->update(1);
    EXPECT_DOUBLE_EQ(o->angularVelocity, 50);
    EXPECT_DOUBLE_EQ(o->angle(), 45 + 70);
}

// With moves off, update still copies the current x of 8 into last, steps the path and rolls the
// contacts, but does not use velocity.
TEST_F(ObjectTest, UpdateWithoutMovesStillRecordsStepsThePathAndRollsContacts) {
    auto o = make<VwObject>(5, 6);
    auto path = make<PushingPath>();
    path->active = true;
    o->set_path(path);
    o->set_moves(false);
    o->velocity->set(3, 3);
    o->set_x(8);
    o->touching = VwObject::FLOOR;
    o->update(1);
    EXPECT_EQ(o->last->x(), 8);
    EXPECT_EQ(path->steps, 1);
    EXPECT_EQ(o->x(), 8);
    EXPECT_EQ(o->velocity->x(), 10);  // set by the path, not integrated
    EXPECT_EQ(o->wasTouching, VwObject::FLOOR);
    EXPECT_EQ(o->touching, VwObject::NONE);
}

// A new path is inactive, so it does not step. Once active, it sets a speed of 10 before the
// motion step, so both the old and new speeds are 10 and x moves a full 10.
TEST_F(ObjectTest, PathSteersBeforeTheMotionAndOnlyWhileActive) {
    auto o = make<VwObject>();
    auto path = make<PushingPath>();
    o->set_path(path);
    o->update(1);
    EXPECT_EQ(path->steps, 0);
    EXPECT_EQ(o->x(), 0);
    path->active = true;
    o->update(1);
    EXPECT_EQ(path->steps, 1);
    EXPECT_EQ(o->x(), 10);  // the velocity the path set moved it in the same update
}

// set_path returns the path it was given and repoints it at the caller. An object that loses its
// path does not clear its own field. Dropping an object clears its path's owner pointer, so the
// path never points at a freed object.
TEST_F(ObjectTest, SetPathPointsThePathAtItsObject) {
    auto a = make<VwObject>(), b = make<VwObject>();
    auto p = make<VwPath>(), q = make<VwPath>();
    EXPECT_EQ(a->set_path(p), p);
    EXPECT_EQ(p->object, a.get());
    a->set_path(p);
    EXPECT_EQ(p->object, a.get());
    b->set_path(p);  // taken over: a keeps its field
    EXPECT_EQ(p->object, b.get());
    EXPECT_EQ(a->path(), p);
    b->set_path(q);
    EXPECT_EQ(p->object, nullptr);
    EXPECT_EQ(q->object, b.get());
    b = nullptr;  // an object going away leaves its path without a dangling owner
    EXPECT_EQ(q->object, nullptr);
}

// reset moves both the position and last to the new point, clears velocity and contacts, and
// revives the object. Acceleration, drag, angular speed and health stay as they were.
TEST_F(ObjectTest, ResetRevivesAtRestAndKeepsTheRest) {
    auto o = make<VwObject>(1, 2);
    o->velocity->set(5, 5);
    o->acceleration->set(1, 2);
    o->drag->set(3, 4);
    o->angularVelocity = 7;
    o->health = 0.5;
    o->touching = o->wasTouching = VwObject::ANY;
    o->kill();
    o->reset(30, 40);
    EXPECT_EQ(o->x(), 30);
    EXPECT_EQ(o->y(), 40);
    EXPECT_EQ(o->last->x(), 30);
    EXPECT_EQ(o->last->y(), 40);
    EXPECT_EQ(o->velocity->x(), 0);
    EXPECT_EQ(o->velocity->y(), 0);
    EXPECT_EQ(o->touching, VwObject::NONE);
    EXPECT_EQ(o->wasTouching, VwObject::NONE);
    EXPECT_TRUE(o->alive());
    EXPECT_TRUE(o->exists());
    EXPECT_EQ(o->acceleration->y(), 2);
    EXPECT_EQ(o->drag->x(), 3);
    EXPECT_EQ(o->angularVelocity, 7);
    EXPECT_EQ(o->health, 0.5);
}

TEST_F(ObjectTest, ScreenPositionAppliesScrollFactorsAndFloorsOnlyThePosition) {
    struct Case {
        double x, scroll, factor;
        bool pixelPerfect;
        double expected;
    };
    const std::vector<Case> cases = {
        {10.7, 0.5, 1, true, 9.5}, {10.7, 0.5, 1, false, 10.2}, {10.7, 50, 0, false, 10.7},
        {-3.5, 0, 1, true, -4},    {100, 40, 0.5, false, 80},
    };
    for (const auto& k : cases) {
        auto o = make<VwObject>(k.x, k.x);
        o->pixelPerfectPosition = k.pixelPerfect;
        o->scrollFactor->set(k.factor, k.factor);
        camera->scroll->set(k.scroll, k.scroll);
        auto p = o->getScreenPosition();
        EXPECT_DOUBLE_EQ(p->x(), k.expected) << k.x << " " << k.scroll;
        EXPECT_DOUBLE_EQ(p->y(), k.expected);
        auto given = VwPoint::get();
        // Given a point, getScreenPosition fills and returns that same point. The pooled points
        // are put back at the end of each case.
        EXPECT_EQ(o->getScreenPosition(given, camera), given);
        p->put();
        given->put();
    }
}

// From −10 the 10-wide box ends exactly at the view's left edge; from −9.5 it reaches 0.5 inside.
TEST_F(ObjectTest, OnScreenAndInWorldBoundsAreStrict) {
    auto o = make<VwObject>(-10, 0, 10, 10);  // right edge on the view's left edge
    EXPECT_FALSE(o->isOnScreen());
    o->set_x(-9.5);
    EXPECT_TRUE(o->isOnScreen());
    o->set_x(200);  // left edge on the right edge
    EXPECT_FALSE(o->isOnScreen(camera));
    camera->scroll->set(10, 0);  // scrolled: the same world position is now inside
    EXPECT_TRUE(o->isOnScreen(camera));

    auto zoomed = make<VwCamera>(0, 0, 200, 100);
    zoomed->set_zoom(2);  // visible canvas 50..150 x 25..75
    // At 40 the box ends exactly at the canvas's left edge, 50. At y 75 it starts exactly at the
    // bottom edge, so both count as off screen.
    o->set_x(40);
    o->set_y(30);
    EXPECT_FALSE(o->isOnScreen(zoomed));
    o->set_x(41);
    EXPECT_TRUE(o->isOnScreen(zoomed));
    o->set_y(75);
    EXPECT_FALSE(o->isOnScreen(zoomed));

    // The world bounds are strict in the same way: a box ending at 0 or starting at 100 is
    // outside.
    VwG::worldBounds->set(0, 0, 100, 100);
    o->set_x(-10);
    o->set_y(0);
    EXPECT_FALSE(o->inWorldBounds());
    o->set_x(-9);
    EXPECT_TRUE(o->inWorldBounds());
    o->set_y(100);
    EXPECT_FALSE(o->inWorldBounds());
    zoomed->destroy();
}

TEST_F(ObjectTest, PointAndRectangleHelpers) {
    auto o = make<VwObject>(10, 20, 30, 40);
    auto p = o->getPosition();
    EXPECT_EQ(p->x(), 10);
    EXPECT_EQ(p->y(), 20);
    // getMidpoint writes into the point it is given and returns it: 10 + 30 / 2 = 25 and 20 + 40 /
    // 2 = 40.
    auto m = o->getMidpoint(p);
    EXPECT_EQ(m, p);
    EXPECT_EQ(m->x(), 25);
    EXPECT_EQ(m->y(), 40);
    auto r = o->getHitbox();
    EXPECT_EQ(r->x, 10);
    EXPECT_EQ(r->height, 40);
    p->put();
    r->put();

    o->set_x(10.6);
    camera->scroll->set(0.3, 0);
    // getBoundingBox reuses the object's own _rect on every call, so an earlier result changes
    // when it is called again. x is 10.6 − 0.3 scroll = 10.3, and 10 once pixel-perfect rendering
    // is on.
    auto box = o->getBoundingBox(camera);
    EXPECT_EQ(box, internal<runtime::Ref<VwRect>>(o, "_rect"));
    EXPECT_EQ(o->getBoundingBox(camera), box);  // the same scratch rectangle every time
    EXPECT_DOUBLE_EQ(box->x, 10.3);
    o->set_pixelPerfectRender(true);
    o->getBoundingBox(camera);
    EXPECT_EQ(box->x, 10);
    EXPECT_TRUE(o->isPixelPerfectRender());
    // The field is stored as null rather than false, so isPixelPerfectRender follows the camera's
    // flag again.
    runtime::setFieldByName(o.get(), "pixelPerfectRender", runtime::Dynamic());  // the camera decides again
    camera->pixelPerfectRender = true;
    EXPECT_TRUE(o->isPixelPerfectRender());
    camera->pixelPerfectRender = false;
    EXPECT_FALSE(o->isPixelPerfectRender(camera));
}

// Each call centres only the axes it is given, and with no argument it centres both and returns
// the object.
TEST_F(ObjectTest, ScreenCenterOnTheChosenAxes) {
    auto o = make<VwObject>(1, 2, 20, 10);
    o->screenCenter(VwAxes::X());
    EXPECT_EQ(o->x(), 90);
    EXPECT_EQ(o->y(), 2);
    o->set_x(1);
    o->screenCenter(VwAxes::Y());
    EXPECT_EQ(o->x(), 1);
    EXPECT_EQ(o->y(), 45);
    o->set_y(2);
    EXPECT_EQ(o->screenCenter(), o.get());
    EXPECT_EQ(o->x(), 90);
    EXPECT_EQ(o->y(), 45);
}

TEST_F(ObjectTest, HealthContactsAndSolidity) {
    auto o = make<VwObject>();
    // The first hurt of 0.5 leaves the object alive, the second kills it, and killing also clears
    // exists.
    o->hurt(0.5);
    EXPECT_TRUE(o->alive());
    o->hurt(0.5);
    EXPECT_FALSE(o->alive());
    EXPECT_FALSE(o->exists());

    o->touching = VwObject::FLOOR;
    // justTouched holds only while the flag is in touching and was not in wasTouching.
    EXPECT_TRUE(o->justTouched(VwObject::FLOOR));
    EXPECT_TRUE(o->isTouching(VwObject::ANY));
    o->update(0);  // the contact becomes last update's
    EXPECT_FALSE(o->isTouching(VwObject::ANY));
    o->touching = VwObject::FLOOR;
    EXPECT_FALSE(o->justTouched(VwObject::FLOOR));  // it was already touching
    // DOWN is reported here while only FLOOR was set, so the two share a flag.
    EXPECT_TRUE(o->isTouching(VwObject::DOWN));

    // Any collision side counts as solid. set_solid(false) returns false and clears every side,
    // and set_solid(true) restores all sides.
    o->set_allowCollisions(VwObject::LEFT);
    EXPECT_TRUE(o->get_solid());
    EXPECT_FALSE(o->set_solid(false));
    EXPECT_EQ(o->allowCollisions(), VwObject::NONE);
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions(), VwObject::ANY);
}

// The points and the rectangle are parts of the object: destroy leaves the pools alone, and
// a part held by a caller keeps the whole object alive.
TEST_F(ObjectTest, DestroyKeepsThePartsOutOfThePools) {
    // destroy returns neither the parts nor the rectangle to the pools, and the parts keep their
    // values afterwards.
    auto o = make<VwObject>(1, 2, 3, 4);
    o->velocity->set(5, 6);
    const int32_t points = VwPoint::get_pool()->get_length();
    const int32_t rects = VwRect::get_pool()->get_length();
    o->destroy();
    EXPECT_EQ(VwPoint::get_pool()->get_length(), points);
    EXPECT_EQ(VwRect::get_pool()->get_length(), rects);
    EXPECT_FALSE(o->exists());
    EXPECT_EQ(o->velocity->x(), 5);
    EXPECT_EQ(o->velocity->y(), 6);
    EXPECT_FALSE(internal<bool>(runtime::Ref<VwPoint>(o->velocity), "_inPool"));
    o->velocity->put();  // a part never goes to a pool
    EXPECT_EQ(VwPoint::get_pool()->get_length(), points);
}

// Inside the block, the object and its velocity each report two references.
TEST_F(ObjectTest, AHeldPartKeepsItsObject) {
    runtime::Ref<VwPoint> velocity;
    {
        auto o = make<VwObject>();
        velocity = o->velocity;
        EXPECT_EQ(o->refCount(), 2);
        EXPECT_EQ(velocity->refCount(), 2);
    }
    // After o goes out of scope the part reports one reference and can still be written and read
    // back by name.
    velocity->set(7, 8);  // the object is still there
    EXPECT_EQ(velocity->refCount(), 1);
    auto byName = runtime::getFieldByName(velocity.get(), "x");
    EXPECT_EQ(byName.toFloat(), 7);
}

TEST_F(ObjectTest, PartsAreReadByNameAndCannotBeReplaced) {
    auto o = make<VwObject>();
    // Reading the part by name gives the same point, and replacing it by name throws and leaves
    // velocity at 0.
    auto read = runtime::getFieldByName(o.get(), "velocity").as<VwPoint>();
    EXPECT_EQ(read.get(), o->velocity.get());
    EXPECT_THROW(runtime::setFieldByName(o.get(), "velocity", runtime::Dynamic(VwPoint::get(1, 1))), runtime::Error);
    EXPECT_EQ(o->velocity->x(), 0);
}

TEST_F(ObjectTest, TextListsPositionSizeVisibilityAndVelocity) {
    auto o = make<VwObject>(1, 2, 3, 4);
    EXPECT_EQ(o->toString(), "(x: 1 | y: 2 | w: 3 | h: 4 | visible: true | velocity: (x: 0 | y: 0))");
}

// x is registered once, as a property with its setter: by name the property and "set_x" both
// still reach the setter, a subclass's override included.
TEST_F(ObjectTest, XAndSetXByNameRunTheSetter) {
    // The constructor's calls are cleared first, so only the setter calls made by name are
    // counted.
    auto o = make<TracingObject>(1, 2, 3, 4);
    o->calls.clear();
    runtime::setPropertyByName(o.get(), "x", 10);
    EXPECT_EQ(o->x(), 10);
    EXPECT_EQ(runtime::getPropertyByName(o.get(), "x").toFloat(), 10);
    // set_x is reached through both lookups, and each run goes through the override. That, with
    // the direct resets to 0, logs x7, x0 twice after x10.
    for (const auto read : {&runtime::getPropertyByName, &runtime::getFieldByName}) {
        const auto setX = read(o.get(), "set_x").asFunction();
        ASSERT_TRUE(setX);
        EXPECT_EQ(setX({7}).toFloat(), 7);
        EXPECT_EQ(o->x(), 7);
        o->set_x(0);
    }
    EXPECT_EQ(o->calls, (std::vector<std::string>{"x10", "x7", "x0", "x7", "x0"}));
}

TEST_F(ObjectTest, FieldsByNameFollowTheRouting) {
    auto o = make<TracingObject>(1, 2, 3, 4);
    Ref<runtime::Object> obj = o;
    // The field read gives the stored 3, and the property read goes through the overridden getter,
    // giving 99.
    EXPECT_EQ(runtime::getFieldByName(obj.get(), "width").toFloat(), 3);
    EXPECT_EQ(runtime::getPropertyByName(obj.get(), "width").toFloat(), 99);  // the getter
    o->calls.clear();
    runtime::setPropertyByName(obj.get(), "x", 10);
    runtime::setFieldByName(obj.get(), "x", 11);
    EXPECT_EQ(o->calls, std::vector<std::string>{"x10"});  // PLAIN stores without the setter
    EXPECT_EQ(o->x(), 11);

    // solid has no storage: its field reads null and writing it throws, while the property works
    // through the getter and setter.
    EXPECT_TRUE(runtime::getFieldByName(obj.get(), "solid").isNull());
    EXPECT_TRUE(runtime::getPropertyByName(obj.get(), "solid").toBool());
    try {
        runtime::setFieldByName(obj.get(), "solid", false);
        FAIL() << "a property without storage has no plain field";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid field:solid");
    }
    runtime::setPropertyByName(obj.get(), "solid", false);
    EXPECT_EQ(o->allowCollisions(), VwObject::NONE);

    // The property setter turns null into false, while writing the field with null leaves the
    // value unset.
    runtime::setPropertyByName(obj.get(), "pixelPerfectRender", Dynamic());
    EXPECT_EQ(o->pixelPerfectRender(), std::optional<bool>(false));
    runtime::setFieldByName(obj.get(), "pixelPerfectRender", Dynamic());
    EXPECT_FALSE(o->pixelPerfectRender().has_value());

    // Methods are reached by name too. setPosition given nulls puts the object at 0, 0.
    auto reset = runtime::getPropertyByName(obj.get(), "reset").asFunction();
    ASSERT_TRUE(reset);
    reset({5, 6});
    EXPECT_EQ(o->x(), 5);
    EXPECT_EQ(o->last->y(), 6);
    runtime::getFieldByName(obj.get(), "setPosition").asFunction()({Dynamic(), Dynamic()});
    EXPECT_EQ(o->x(), 0);
    EXPECT_EQ(o->y(), 0);

    // The object's own fields come first, in this order, and the list ends with velderType and
    // then _cameras.
    auto names = runtime::fieldNames(obj.get());
    const std::vector<std::string> own = {"x",
                                          "y",
                                          "width",
                                          "height",
                                          "pixelPerfectRender",
                                          "pixelPerfectPosition",
                                          "angle",
                                          "moves",
                                          "immovable",
                                          "solid",
                                          "scrollFactor",
                                          "velocity",
                                          "acceleration",
                                          "drag",
                                          "maxVelocity",
                                          "last",
                                          "mass",
                                          "elasticity",
                                          "angularVelocity",
                                          "angularAcceleration",
                                          "angularDrag",
                                          "maxAngular",
                                          "health",
                                          "touching",
                                          "wasTouching",
                                          "allowCollisions",
                                          "collisonXDrag",
                                          "path",
                                          "_point",
                                          "_rect"};
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + own.size()), own);
    EXPECT_EQ(names.back(), "_cameras");
    EXPECT_EQ(names[names.size() - 2], "velderType");
}

TEST_F(ObjectTest, StaticsAndCreationByName) {
    const auto& cls = VwObject::staticClass();
    // SEPARATE_BIAS starts at 4 and can be written by name; it is set back to 4 directly so the
    // static does not carry over.
    EXPECT_EQ(cls.readStatic("SEPARATE_BIAS").toFloat(), 4);
    cls.writeStatic("SEPARATE_BIAS", 8);
    EXPECT_EQ(VwObject::SEPARATE_BIAS, 8);
    VwObject::SEPARATE_BIAS = 4;
    // The direction constants read as null by name, and writing ANY has no effect on it.
    EXPECT_TRUE(cls.readStatic("LEFT").isNull());
    cls.writeStatic("ANY", 5);  // a fixed constant: ignored
    EXPECT_EQ(VwObject::ANY, 0x1111);
    std::vector<std::string> statics;
    for (const auto& s : cls.statics()) statics.push_back(s.name);
    const std::vector<std::string> expected = {"defaultPixelPerfectPosition",
                                               "SEPARATE_BIAS",
                                               "LEFT",
                                               "RIGHT",
                                               "UP",
                                               "DOWN",
                                               "NONE",
                                               "CEILING",
                                               "FLOOR",
                                               "WALL",
                                               "ANY",
                                               "_firstSeparateVwRect",
                                               "_secondSeparateVwRect"};
    ASSERT_GE(statics.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(statics.begin(), statics.begin() + expected.size()), expected);
    EXPECT_NE(cls.readStatic("_firstSeparateVwRect").as<VwRect>(), nullptr);

    // Creating by class name with two arguments sets x and y, leaves the size 0, and sets last to
    // the starting position.
    auto made = runtime::cast<VwObject>(runtime::ClassInfo::find("velder.VwObject")->create({1, 2}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->x(), 1);
    EXPECT_EQ(made->y(), 2);
    EXPECT_EQ(made->width(), 0);
    EXPECT_EQ(made->last->y(), 2);
}
