/*
 * Checks what the base gamepad mapping answers when nothing is set, the order in which
 * construction calls its overrides, and how XInputMapping exposes its sticks. It also checks
 * reaching mappings through the runtime: by property name, and by creating one from its registered
 * class name. A recording subclass logs each call to initValues and set_attachment, so
 * construction order can be compared against expected lists. A last test fixes the names and
 * zero-based indices of the model, attachment and manufacturer enumerations in declaration order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"
#include "velder/input/gamepad/mappings/XInputMapping.h"

using namespace velder;
using ID = VwGamepadInputID;
using Attachment = VwGamepadAttachment;

namespace {

// Records the order in which construction reaches the overrides.
class RecordingMapping : public VwGamepadMapping {
public:
    using VwGamepadMapping::VwGamepadMapping;
    // Both overrides append here in the order they run, so the log also covers calls made during
    // construction.
    std::vector<std::string> calls;
    // Only logs the call and does not call the base version.
    void initValues() override { calls.push_back("initValues"); }
    // Logs the attachment's name and then hands on to the base, so the stored attachment still
    // changes; the by-name test relies on this.
    runtime::Ref<VwGamepadAttachment> set_attachment(runtime::Ref<VwGamepadAttachment> value) override {
        calls.push_back("set_attachment " + value->name());
        return VwGamepadMapping::set_attachment(value);
    }
};

}  // namespace

// Every query on a plain base mapping gives its empty answer: NONE, -1, false or null.
TEST(VwGamepadMapping, BaseAnswersNothingForAnyArgument) {
    const auto base = runtime::make<VwGamepadMapping>();
    EXPECT_EQ(base->attachment(), Attachment::NONE());
    EXPECT_FALSE(base->supportsMotion);
    EXPECT_FALSE(base->supportsPointer);
    EXPECT_EQ(base->leftStick, nullptr);
    EXPECT_EQ(base->rightStick, nullptr);
    EXPECT_EQ(base->manufacturer, nullptr);
    // The sweep includes negative numbers, so out-of-range arguments get the same empty answers as
    // ordinary ones.
    for (int32_t n = -6; n <= 48; ++n) {
        EXPECT_EQ(base->getID(n), ID::NONE) << n;
        EXPECT_EQ(base->getRawID(n), -1) << n;
        EXPECT_EQ(base->axisIndexToRawID(n), -1) << n;
        EXPECT_EQ(base->checkForFakeAxis(n), -1) << n;
        EXPECT_FALSE(base->isAxisForMotion(n)) << n;
        EXPECT_FALSE(base->isAxisFlipped(n)) << n;
        EXPECT_EQ(base->getAnalogStick(n), nullptr) << n;
    }
}

// A null attachment skips set_attachment entirely, yet attachment() still reads NONE. Any real
// attachment, NONE included, goes through set_attachment before initValues runs.
TEST(VwGamepadMapping, ConstructionRunsTheAttachmentBeforeTheValues) {
    struct Case {
        runtime::Ref<Attachment> given;
        std::vector<std::string> calls;
        runtime::Ref<Attachment> attachment;
    };
    for (const Case& c : {
             // Only initValues is logged for null, which shows set_attachment is not called when
             // no attachment is given.
             Case{nullptr, {"initValues"}, Attachment::NONE()},
             Case{Attachment::WII_CLASSIC_CONTROLLER(),
                  {"set_attachment WII_CLASSIC_CONTROLLER", "initValues"},
                  Attachment::WII_CLASSIC_CONTROLLER()},
             Case{Attachment::NONE(), {"set_attachment NONE", "initValues"}, Attachment::NONE()},
         }) {
        const auto m = runtime::make<RecordingMapping>(c.given);
        EXPECT_EQ(m->calls, c.calls);
        EXPECT_EQ(m->attachment(), c.attachment);
    }
}

// getAnalogStick reads leftStick and rightStick each time it is called, so clearing leftStick
// changes its next answer. Ids that are not sticks, fake ones included, give null.
TEST(VwGamepadMapping, AnalogStickIsTheFieldAtTheTimeOfAsking) {
    const auto m = runtime::make<XInputMapping>();
    EXPECT_EQ(m->getAnalogStick(ID::LEFT_ANALOG_STICK), m->leftStick);
    EXPECT_EQ(m->getAnalogStick(ID::RIGHT_ANALOG_STICK), m->rightStick);
    EXPECT_EQ(m->getAnalogStick(ID::LEFT_TRIGGER), nullptr);
    EXPECT_EQ(m->getAnalogStick(ID::LEFT_STICK_FAKE), nullptr);
    m->leftStick = nullptr;
    EXPECT_EQ(m->getAnalogStick(ID::LEFT_ANALOG_STICK), nullptr);
}

// Stick objects are compared by pointer. A second XInput mapping, even one with an attachment,
// holds the very same sticks as the first.
TEST(VwGamepadMapping, TwoMappingsOfOneModelShareTheirSticks) {
    const auto one = runtime::make<XInputMapping>(), two = runtime::make<XInputMapping>(Attachment::WII_NUNCHUCK());
    ASSERT_NE(one->leftStick, nullptr);
    EXPECT_EQ(one->leftStick, two->leftStick);
    EXPECT_EQ(one->rightStick, two->rightStick);
    EXPECT_EQ(two->attachment(), Attachment::WII_NUNCHUCK());
}

// Every mapping operation is reachable as a function property. Writing "attachment" by name goes
// through the overridden set_attachment, which the last logged call confirms.
TEST(VwGamepadMapping, FieldsAndOperationsByName) {
    const auto m = runtime::make<RecordingMapping>();
    runtime::Object* o = m.get();
    for (const char* name : {"initValues", "getID", "getRawID", "isAxisForMotion", "isAxisFlipped", "axisIndexToRawID",
                             "checkForFakeAxis", "set_attachment", "getAnalogStick"})
        EXPECT_TRUE(runtime::getPropertyByName(o, name).isFunction()) << name;
    runtime::setPropertyByName(o, "supportsMotion", true);
    EXPECT_TRUE(m->supportsMotion);
    runtime::setPropertyByName(o, "attachment", runtime::Dynamic(Attachment::WII_NUNCHUCK()));
    EXPECT_EQ(m->attachment(), Attachment::WII_NUNCHUCK());
    EXPECT_EQ(m->calls.back(), "set_attachment WII_NUNCHUCK");
    // Calling through the property gives the same -1 as the base method called directly.
    EXPECT_EQ(runtime::getPropertyByName(o, "getRawID").call({ID::A}).toInt(), -1);

    const auto x = runtime::make<XInputMapping>();
    // Raw index 19 is LEFT_TRIGGER in the XInput table.
    EXPECT_EQ(runtime::getPropertyByName(x.get(), "getID").call({19}).toInt(), ID::LEFT_TRIGGER);
    // The property hands back the mapping's own stick object.
    EXPECT_EQ(runtime::getPropertyByName(x.get(), "leftStick").asObject().get(), x->leftStick.get());
}

// The class is found by its dotted registered name, and create passes the attachment as the
// constructor argument. cast gives null if the made object is not a mapping, hence the ASSERT
// before using it.
TEST(VwGamepadMapping, MappingsAreMadeByName) {
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.input.gamepad.mappings.XInputMapping");
    ASSERT_NE(cls, nullptr);
    const auto m = runtime::cast<VwGamepadMapping>(cls->create({runtime::Dynamic(Attachment::WII_NUNCHUCK())}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->attachment(), Attachment::WII_NUNCHUCK());
    EXPECT_EQ(m->getRawID(ID::LEFT_STICK_DIGITAL_UP), 21);
}

// Each value is rendered as "NAME=index". toString prefixes the type name, and byName matches case
// exactly, so "ps4" finds nothing.
TEST(VwGamepadEnums, ValuesInOrder) {
    auto names = [](const auto& values) {
        std::vector<std::string> out;
        for (const auto& v : values) out.push_back(v->name() + "=" + std::to_string(v->index()));
        return out;
    };
    EXPECT_EQ(names(VwGamepadModel::values()),
              (std::vector<std::string>{"LOGITECH=0", "OUYA=1", "PS4=2", "PSVITA=3", "XINPUT=4",
                                        "MAYFLASH_WII_REMOTE=5", "WII_REMOTE=6", "MFI=7", "UNKNOWN=8"}));
    EXPECT_EQ(names(Attachment::values()),
              (std::vector<std::string>{"WII_NUNCHUCK=0", "WII_CLASSIC_CONTROLLER=1", "NONE=2"}));
    EXPECT_EQ(names(Manufacturer::values()),
              (std::vector<std::string>{"GooglePepper=0", "AdobeWindows=1", "Unknown=2"}));
    EXPECT_EQ(VwGamepadModel::PS4()->toString(), "VwGamepadModel.PS4");
    EXPECT_EQ(VwGamepadModel::byName("ps4"), nullptr);
}
