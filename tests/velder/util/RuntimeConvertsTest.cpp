/*
 * Checks the conversion of dynamic values as they reach engine members by name. This covers
 * properties and fields set by name, methods and static functions called through looked-up values,
 * and classes created from their class info. The parameterised suite runs one misuse per case
 * inside a live headless game. It expects a runtime::Error whose message names the member, the
 * argument number and the expected and received types. Afterwards it runs two more frames and
 * checks that the camera, sprite and byte array are unchanged. The other tests show that numbers
 * of either kind, nulls, defaults and class names still convert.
 */
#include "velder/util/RuntimeConverts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/input/VwKeyManager.h"
#include "velder/math/VwMath.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/system/VwQuadTree.h"
#include "velder/system/debug/interaction/tools/Mover.h"
#include "velder/system/scaleModes/BaseScaleMode.h"

namespace velder {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// A running game with a sprite in its state, the default camera and a byte array, each reached
// by name as a game's own code would.
class ByName {
public:
    // One frame runs before the sprite is added to the current state and another after. Each
    // misuse therefore meets a game that has already stepped with the sprite in it and the bytes
    // at length 4.
    ByName() {
        loop.frame(0);
        sprite->makeGraphic(10, 10);
        VwG::get_state()->add(sprite);
        bytes->set_length(4);
        loop.frame(17);
    }

    // Reads the named member as a dynamic value and calls it, the way a game's code reaches a
    // method it knows only by name.
    static Dynamic call(const Ref<runtime::Object>& object, const char* method, const runtime::Args& args) {
        return runtime::getPropertyByName(object.get(), method).call(args);
    }
    // The static counterpart: the function is read from the class info rather than from an
    // instance.
    static Dynamic callStatic(const runtime::ClassInfo& cls, const char* function, const runtime::Args& args) {
        return cls.readStatic(function).call(args);
    }

    // Members initialise in declaration order, so the game exists before the sprite and byte array
    // are made.
    test::HeadlessGame loop{VwState::staticClass()};
    // The sprite's position (12,14) is what every refused case checks afterwards.
    Ref<VwSprite> sprite = make<VwSprite>(12, 14);
    Ref<platform::ByteArray> bytes = make<platform::ByteArray>();
};

// The name becomes the test's suffix through the name generator below. The error must match the
// raised message exactly.
struct RefusedCase {
    const char* name;
    std::function<void(ByName&)> misuse;
    const char* error;
};

class RefusedByName : public ::testing::TestWithParam<RefusedCase> {};

// Each value is refused where it is converted, naming the member and the types, and the world
// goes on as before: the next frames run on the same camera, sprite and bytes.
TEST_P(RefusedByName, RaisesNamingTheMemberAndChangesNothing) {
    ByName world;
    // The point itself is kept so the test can check both that the camera holds the same object
    // and that its x did not move.
    Ref<VwPoint> scroll = VwG::camera->scroll;
    const double scrollX = scroll->x();
    try {
        GetParam().misuse(world);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
    // Two frames after the error show that the game keeps running on the same objects.
    world.loop.frame(17);
    world.loop.frame(17);
    EXPECT_EQ(VwG::camera->scroll, scroll);
    EXPECT_EQ(scroll->x(), scrollX);
    EXPECT_EQ(world.sprite->x(), 12);
    EXPECT_EQ(world.sprite->y(), 14);
    EXPECT_EQ(world.bytes->get_length(), 4u);
}

// Messages take the form "<class>.<member>: expected X, got Y", with "argument N" counting from 1
// for calls. A missing argument reads "got no argument" and NaN reads "Float NaN". The last cases
// are refused for a missing prerequisite, such as a region, graphic, overlap or debugger, rather
// than for a type.
INSTANTIATE_TEST_SUITE_P(
    Misuses, RefusedByName,
    ::testing::Values(
        RefusedCase{"TextForAnObjectField",
                    [](ByName&) { runtime::setPropertyByName(VwG::camera.get(), "scroll", "x"); },
                    "velder.VwCamera.scroll: expected velder.math.VwPoint, got String"},
        RefusedCase{"TextForANumberProperty", [](ByName& w) { runtime::setPropertyByName(w.sprite.get(), "x", "abc"); },
                    "velder.VwObject.x: expected Float, got String"},
        RefusedCase{"TextForANumberField", [](ByName& w) { runtime::setFieldByName(w.sprite.get(), "y", "abc"); },
                    "velder.VwObject.y: expected Float, got String"},
        RefusedCase{"TextForAnObjectArgument", [](ByName& w) { ByName::call(w.sprite, "overlapsPoint", {"10,10"}); },
                    "velder.VwObject.overlapsPoint argument 1: expected velder.math.VwPoint, got String"},
        RefusedCase{"AnObjectOfAnotherClass", [](ByName& w) { ByName::call(w.sprite, "overlapsPoint", {w.sprite}); },
                    "velder.VwObject.overlapsPoint argument 1: expected velder.math.VwPoint, got velder.VwSprite"},
        RefusedCase{"TextForAnObjectOfAStaticFunction",
                    [](ByName& w) {
                        // Argument 1 converts; the text "player" in place of a sprite is what is
                        // refused, so the message counts it as argument 2.
                        ByName::callStatic(VwMath::staticClass(), "distanceBetween", {w.sprite, "player"});
                    },
                    "velder.math.VwMath.distanceBetween argument 2: expected velder.VwSprite, got String"},
        RefusedCase{"NaNForASize",
                    [](ByName& w) {
                        // NaN has no unsigned value, so the length stays at 4.
                        runtime::setPropertyByName(w.bytes.get(), "length", std::numeric_limits<double>::quiet_NaN());
                    },
                    "platform.utils.ByteArray.length: expected UInt, got Float NaN"},
        RefusedCase{"AMissingArgument", [](ByName& w) { ByName::call(w.sprite, "overlapsPoint", {}); },
                    "velder.VwObject.overlapsPoint argument 1: expected velder.math.VwPoint, got no argument"},
        RefusedCase{"AMissingArgumentOfTheCamera", [](ByName&) { ByName::call(VwG::camera, "focusOn", {}); },
                    "velder.VwCamera.focusOn argument 1: expected velder.math.VwPoint, got no argument"},
        RefusedCase{"AMissingArgumentOfAStaticFunction",
                    [](ByName& w) { ByName::callStatic(VwObject::staticClass(), "separate", {w.sprite}); },
                    "velder.VwObject.separate argument 2: expected velder.VwObject, got no argument"},
        RefusedCase{"AMissingArgumentOfAMemberKnownByItsTypeAlone",
                    [](ByName&) { ByName::call(make<VwRect>(), "union", {}); },
                    "velder.math.VwRect.union argument 1: expected velder.math.VwRect, got no argument"},
        RefusedCase{"AMissingObjectTakenByReference",
                    [](ByName&) { ByName::call(make<VwDrawTilesItem>(), "addQuad", {}); },
                    "velder.graphics.tile.VwDrawTilesItem.addQuad argument 1: expected velder.graphics.frames.VwFrame, "
                    "got no argument"},
        RefusedCase{"AMissingValueOfASetter",
                    [](ByName&) { ByName::call(VwG::scaleMode(), "set_horizontalAlign", {}); },
                    "velder.system.scaleModes.BaseScaleMode.set_horizontalAlign argument 1: expected "
                    "velder.util.VwHorizontalAlign, got no argument"},
        RefusedCase{"AMissingValueOfAStaticSetter",
                    [](ByName&) { ByName::callStatic(VwG::staticClass(), "set_scaleMode", {}); },
                    "velder.VwG.set_scaleMode argument 1: expected velder.system.scaleModes.BaseScaleMode, got no "
                    "argument"},
        RefusedCase{"TextNamingNoClass", [](ByName&) { VwKeyManager::staticClass().create({"keys"}); },
                    "velder.input.VwKeyManager.new argument 1: expected the name of a registered class, got String"},
        RefusedCase{"AFrameWithoutItsRegion",
                    [](ByName&) { ByName::call(VwFrame::staticClass().create({}), "cacheFrameMatrix", {}); },
                    "velder.graphics.frames.VwFrame.cacheFrameMatrix: the frame has no region"},
        RefusedCase{"AFramePaintedWithoutItsRegion",
                    [](ByName&) { ByName::call(VwFrame::staticClass().create({}), "paint", {}); },
                    "velder.graphics.frames.VwFrame.paint: the frame has no region"},
        RefusedCase{"AFramePaintedWithoutItsGraphic",
                    [](ByName&) {
                        // A frame created with no arguments has no region; set_frame gives it one,
                        // so painting passes that check and stops at the missing graphic.
                        auto frame = VwFrame::staticClass().create({});
                        ByName::call(frame, "set_frame", {make<VwRect>(0, 0, 4, 4)});
                        ByName::call(frame, "paintRotatedAndFlipped", {});
                    },
                    "velder.graphics.frames.VwFrame.paintRotatedAndFlipped: the frame has no graphic to paint from"},
        RefusedCase{"AQuadTreeNodeOutsideAnOverlap",
                    [](ByName&) { ByName::call(VwQuadTree::staticClass().create({}), "overlapNode", {}); },
                    "velder.system.VwQuadTree.overlapNode: no overlap is testing an object"},
        RefusedCase{"ADebuggerToolInNoDebugger",
                    [](ByName&) { ByName::call(Mover::staticClass().create({}), "startDragging", {}); },
                    "velder.system.debug.interaction.tools.Mover.startDragging: the tool belongs to no debugger"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a game writes or passes by name and means still arrives as before.
TEST(AcceptedByName, NumbersOfEitherKindNullsAndDefaultsStillCross) {
    // This test does not use the misuse checks, but it needs the same running game, sprite and
    // bytes.
    ByName world;
    // A key manager made without its list class takes the C++ default, and works.
    auto keys = runtime::cast<VwKeyManager>(VwKeyManager::staticClass().create({}));
    ASSERT_TRUE(keys);
    // Key 65 has not been pressed in a headless game, so anyPressed answers false.
    EXPECT_EQ(ByName::call(keys, "anyPressed", {make<runtime::Array>(std::vector<Dynamic>{65})}), Dynamic(false));
    runtime::setPropertyByName(world.sprite.get(), "x", 20);  // an Int for a Float
    EXPECT_EQ(world.sprite->x(), 20);
    runtime::setPropertyByName(world.sprite.get(), "ID", 7.9);  // a Float for an Int truncates
    EXPECT_EQ(world.sprite->ID, 7);
    // A whole Float is accepted for the unsigned length, which grows from 4 to 6.
    runtime::setPropertyByName(world.bytes.get(), "length", 6.0);
    EXPECT_EQ(world.bytes->get_length(), 6u);

    // overlapsPoint(point, inScreenSpace = false, camera = null): the defaults fill in, and a null
    // camera given on purpose is taken.
    auto inside = VwPoint::get(25, 18);
    // With x set to 20, the 10x10 sprite spans x 20 to 30 and y 14 to 24, so (25,18) lies inside.
    EXPECT_EQ(world.call(world.sprite, "overlapsPoint", {inside}), Dynamic(true));
    EXPECT_EQ(world.call(world.sprite, "overlapsPoint", {inside, false, nullptr}), Dynamic(true));
    // A sprite's distance to itself is 0, and both arguments convert as sprites.
    EXPECT_EQ(world.callStatic(VwMath::staticClass(), "distanceBetween", {world.sprite, world.sprite}), Dynamic(0));
}

// Class values cross as the registered class name, in both directions. A null Dynamic is accepted
// and a number is not. An unknown name is refused with the same message as the TextNamingNoClass
// case, because converted is given that member and argument number.
TEST(ClassValueByName, CrossesAsTheNameOfARegisteredClass) {
    using Cross = runtime::Convert<const runtime::ClassInfo*>;
    EXPECT_EQ(Cross::from(Dynamic("velder.VwSprite")), &VwSprite::staticClass());
    EXPECT_EQ(Cross::to(&VwSprite::staticClass()), Dynamic("velder.VwSprite"));
    EXPECT_TRUE(Cross::accepts(Dynamic()));
    EXPECT_FALSE(Cross::accepts(Dynamic(3)));
    try {
        runtime::converted<const runtime::ClassInfo*>(Dynamic("velder.Unknown"), "velder.input.VwKeyManager.new", 1);
        ADD_FAILURE() << "a name of no class was taken";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(),
                     "velder.input.VwKeyManager.new argument 1: expected the name of a registered class, got String");
    }
}

}  // namespace
}  // namespace velder
