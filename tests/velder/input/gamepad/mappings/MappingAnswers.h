#pragma once
// Every answer of one mapping, written out from its model's tables, and a check that asks the
// mapping about every id and axis in a wide range: what the answers do not list must be -1 or false.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace mapping_test {

struct Answers {
    std::string what;
    std::function<runtime::Ref<velder::VwGamepadMapping>()> make;
    runtime::Ref<velder::VwGamepadAnalogStick> leftStick, rightStick;
    std::map<int32_t, int32_t> ids;     // getID: raw id -> logical id
    std::map<int32_t, int32_t> raws;    // getRawID: logical id -> raw id
    std::map<int32_t, int32_t> axes;    // axisIndexToRawID: axis index -> raw button
    std::set<int32_t> flipped, motion;  // isAxisFlipped, isAxisForMotion
    std::map<int32_t, int32_t> fake;    // checkForFakeAxis: logical id -> raw button
    bool supportsMotion = false, supportsPointer = false;
};

inline int32_t lookup(const std::map<int32_t, int32_t>& table, int32_t key) {
    const auto it = table.find(key);
    return it == table.end() ? -1 : it->second;
}

inline void expectAnswers(const Answers& a) {
    SCOPED_TRACE(a.what);
    const runtime::Ref<velder::VwGamepadMapping> m = a.make();
    EXPECT_EQ(m->leftStick, a.leftStick);
    EXPECT_EQ(m->rightStick, a.rightStick);
    EXPECT_EQ(m->supportsMotion, a.supportsMotion);
    EXPECT_EQ(m->supportsPointer, a.supportsPointer);
    EXPECT_EQ(m->manufacturer, nullptr);
    for (int32_t raw = -8; raw <= 48; ++raw) EXPECT_EQ(m->getID(raw), lookup(a.ids, raw)) << "getID " << raw;
    for (int32_t id = -2; id <= 41; ++id) EXPECT_EQ(m->getRawID(id), lookup(a.raws, id)) << "getRawID " << id;
    for (int32_t id = -2; id <= 41; ++id)
        EXPECT_EQ(m->checkForFakeAxis(id), lookup(a.fake, id)) << "checkForFakeAxis " << id;
    for (int32_t axis = -2; axis <= 20; ++axis) {
        EXPECT_EQ(m->axisIndexToRawID(axis), lookup(a.axes, axis)) << "axisIndexToRawID " << axis;
        EXPECT_EQ(m->isAxisFlipped(axis), a.flipped.contains(axis)) << "isAxisFlipped " << axis;
        EXPECT_EQ(m->isAxisForMotion(axis), a.motion.contains(axis)) << "isAxisForMotion " << axis;
    }
}

// The eight digital stick ids paired with consecutive direction ids: up, down, left, right of
// the left stick from `left`, of the right stick from `right` (-1: no such stick).
inline std::map<int32_t, int32_t> stickDirections(int32_t left, int32_t right) {
    using ID = velder::VwGamepadInputID;
    std::map<int32_t, int32_t> pairs;
    const int32_t leftIDs[] = {ID::LEFT_STICK_DIGITAL_UP, ID::LEFT_STICK_DIGITAL_DOWN, ID::LEFT_STICK_DIGITAL_LEFT,
                               ID::LEFT_STICK_DIGITAL_RIGHT};
    const int32_t rightIDs[] = {ID::RIGHT_STICK_DIGITAL_UP, ID::RIGHT_STICK_DIGITAL_DOWN, ID::RIGHT_STICK_DIGITAL_LEFT,
                                ID::RIGHT_STICK_DIGITAL_RIGHT};
    for (int32_t i = 0; i < 4; ++i) {
        if (left != -1) pairs[leftIDs[i]] = left + i;
        if (right != -1) pairs[rightIDs[i]] = right + i;
    }
    return pairs;
}

// The same pairs the other way round.
inline std::map<int32_t, int32_t> inverted(const std::map<int32_t, int32_t>& pairs) {
    std::map<int32_t, int32_t> back;
    for (const auto& [key, value] : pairs) back[value] = key;
    return back;
}

// Both maps merged; on a shared key the first wins.
inline std::map<int32_t, int32_t> merged(std::map<int32_t, int32_t> first, const std::map<int32_t, int32_t>& second) {
    first.insert(second.begin(), second.end());
    return first;
}

}  // namespace mapping_test
