#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FreshVwG.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/input/mouse/VwMouseButton.h"
#include "velder/input/mouse/VwSwipe.h"
#include "velder/math/VwPoint.h"

using namespace velder;
using runtime::make;

TEST(VwMouseButton, NoButtonBeforeTheMouseExists) {
    velder::test::FreshVwG fresh;
    EXPECT_FALSE(VwMouseButton::getByID(VwMouseButtonID::LEFT));
}

// Scripts of events between updates: 'D' down, 'U' up, 'u' an update, which records the state it
// leaves and how many swipes it made.
TEST(VwMouseButton, EventsBetweenUpdates) {
    struct Case {
        const char* script;
        std::vector<int32_t> states;
        std::vector<size_t> swipes;
    };
    velder::test::FreshVwG fresh;
    VwG::camera = make<VwCamera>(0, 0, 100, 100, 1.0);
    for (const Case& c : {
             Case{"DuuUuu", {2, 1, -1, 0}, {0, 0, 1, 0}},
             Case{"DUu", {-1}, {1}},         // the press is never seen, the release is
             Case{"DuUDu", {2, 2}, {0, 0}},  // released and pressed again: no release seen
             Case{"DDu", {1}, {0}},          // a second down: pressed, never just pressed
             Case{"Uu", {0}, {0}},           // up while released: nothing
         }) {
        auto mouse = make<VwMouse>(nullptr);
        VwG::set_mouse(mouse);
        auto button = VwMouseButton::getByID(VwMouseButtonID::MIDDLE);
        std::vector<int32_t> states;
        std::vector<size_t> swipes;
        for (const char* s = c.script; *s; ++s) {
            if (*s == 'D') button->onDown();
            if (*s == 'U') button->onUp();
            if (*s == 'u') {
                VwG::swipes.clear();
                button->update();
                states.push_back(button->current);
                swipes.push_back(VwG::swipes.size());
            }
        }
        EXPECT_EQ(states, c.states) << c.script;
        EXPECT_EQ(swipes, c.swipes) << c.script;
        VwG::swipes.clear();
    }
}

TEST(VwMouseButton, ADestroyedButtonIsInert) {
    velder::test::FreshVwG fresh;
    VwG::set_mouse(make<VwMouse>(nullptr));
    auto button = VwMouseButton::getByID(VwMouseButtonID::LEFT);
    button->destroy();
    EXPECT_FALSE(button->justPressedPosition);
    button->onDown();
    button->update();
    EXPECT_EQ(button->current, 0);
    EXPECT_TRUE(VwG::swipes.empty());
}
