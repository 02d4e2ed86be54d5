/*
 * Drives a VwKeyboard through a headless backend, where a key event sets that key's state at once.
 * Each update() then moves states on and refreshes the justPressed, pressed and justReleased
 * lists. The fixture installs the backend, creates the stage, then makes the keyboard, and
 * destroys it after each test. The tests cover the four-state cycle, keypad codes, the char-code
 * correction table, list queries, the disabled mode, reset, record and playback, destroy, and the
 * lists' fields by name.
 */
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "velder/input/keyboard/VwKeyList.h"
#include "velder/input/keyboard/VwKeyboard.h"

using namespace velder;
using platform::HeadlessBackend;
using S = VwInputState;

// A headless stage with a keyboard listening to it; keys go in as the platform sends them.
class KeyboardTest : public testing::Test {
protected:
    // The keyboard is made last, after the stage it listens to exists.
    void SetUp() override {
        backend = HeadlessBackend::install();
        platform::Lib::create([] {}, 100, 100);
        keys = runtime::make<VwKeyboard>();
    }
    // DestroyLeavesTheStage destroys the keyboard itself, so this second destroy must be harmless.
    void TearDown() override { keys->destroy(); }

    // The lists are held as base refs and cast for their named getters.
    VwKeyList& justPressed() { return static_cast<VwKeyList&>(*keys->justPressed); }
    VwKeyList& pressed() { return static_cast<VwKeyList&>(*keys->pressed); }
    VwKeyList& justReleased() { return static_cast<VwKeyList&>(*keys->justReleased); }
    // getKey gives null after destroy, so this helper is only for a live keyboard.
    int32_t state(int32_t code) { return keys->getKey(code)->current; }

    runtime::Ref<HeadlessBackend> backend;
    runtime::Ref<VwKeyboard> keys;
};

// JUST_PRESSED lasts through the first update and becomes PRESSED on the second. After the key
// goes up, one update shows it just released and the next shows RELEASED, with ANY clearing along
// with it.
TEST_F(KeyboardTest, PressAndReleaseCycleThroughTheFourStates) {
    backend->keyDown(VwKey::A, 'a');
    EXPECT_EQ(state(VwKey::A), S::JUST_PRESSED);  // at once
    keys->update();
    EXPECT_EQ(state(VwKey::A), S::JUST_PRESSED);
    EXPECT_TRUE(justPressed().get_A());
    EXPECT_TRUE(pressed().get_A());
    keys->update();
    EXPECT_EQ(state(VwKey::A), S::PRESSED);
    EXPECT_FALSE(justPressed().get_A());
    EXPECT_TRUE(pressed().get_A());
    backend->keyUp(VwKey::A, 'a');
    keys->update();
    EXPECT_TRUE(justReleased().get_A());
    EXPECT_TRUE(justReleased().get_ANY());
    keys->update();
    EXPECT_EQ(state(VwKey::A), S::RELEASED);
    EXPECT_FALSE(justReleased().get_ANY());
}

TEST_F(KeyboardTest, KeypadKeysArriveByTheirOwnCodes) {
    // The third argument marks the key as a keypad key, so it arrives as 97 and not as ONE.
    backend->keyDown(VwKey::NUMPADONE, '1', 3);
    keys->update();
    EXPECT_TRUE(justPressed().get_NUMPADONE());
    EXPECT_FALSE(justPressed().get_ONE());
    EXPECT_TRUE(justPressed().check(97));
}

TEST_F(KeyboardTest, CorrectionTable) {
    struct Case {
        int charCode, keyCode;
        int32_t pressedCode;  // -1: no key changes
    };
    const Case cases[] = {
        {49, 65, VwKey::NUMPADONE},  // a keypad pair
        {97, 65, VwKey::A},          // no entry: the key code stands
        {0, 65, VwKey::A},           // a letter with Ctrl held stays the letter
        {0, 69, VwKey::E},           {0, 73, VwKey::I},           {0, 80, VwKey::P}, {0, VwKey::F12, VwKey::F12},
        {0, VwKey::END, VwKey::END}, {123, 222, VwKey::LBRACKET}, {0, 300, -1},  // no such key: ignored
    };
    // reset and two updates settle the previous case's key back to released. firstJustPressed is
    // read without an update, since keyDown marks the state at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.charCode) + "_" + std::to_string(c.keyCode));
        keys->reset();
        keys->update();
        keys->update();
        backend->keyDown(c.keyCode, c.charCode);
        EXPECT_EQ(keys->firstJustPressed(), c.pressedCode);
    }
}

// ANY is not a wildcard for anyPressed, checkStatus or check, but inKeyArray treats it as matching
// any event. An empty list matches nothing.
TEST_F(KeyboardTest, ListQueries) {
    backend->keyDown(VwKey::B);
    keys->update();
    EXPECT_TRUE(keys->anyJustPressed({VwKey::A, VwKey::B}));
    EXPECT_TRUE(keys->anyPressed({VwKey::B}));
    EXPECT_FALSE(keys->anyPressed({}));
    EXPECT_FALSE(keys->anyPressed({VwKey::ANY}));  // ANY is no key here
    EXPECT_FALSE(keys->anyJustReleased({VwKey::B}));
    EXPECT_FALSE(keys->checkStatus(300, S::PRESSED));
    EXPECT_FALSE(keys->checkStatus(VwKey::ANY, S::PRESSED));
    EXPECT_FALSE(justPressed().check(VwKey::ANY));
    EXPECT_EQ(keys->firstPressed(), VwKey::B);
    EXPECT_EQ(keys->firstJustReleased(), -1);
    // Only the held key is reported down.
    ASSERT_EQ(keys->getIsDown().size(), 1u);
    EXPECT_EQ(keys->getIsDown()[0]->ID, VwKey::B);
    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN, true, false, 0, VwKey::C);
    EXPECT_TRUE(keys->inKeyArray({VwKey::ANY}, event));
    EXPECT_TRUE(keys->inKeyArray({VwKey::A, VwKey::C}, event));
    EXPECT_FALSE(keys->inKeyArray({}, event));
}

// A disabled keyboard leaves states untouched but still stops prevented keys, so the
// lower-priority listener at -1 hears only A. Direct updateKeyStates, update and reset keep
// working.
TEST_F(KeyboardTest, DisabledIgnoresEventsButStillStopsPreventedKeys) {
    keys->enabled = false;
    keys->preventDefaultKeys = {VwKey::NUMPADONE};
    int heardAfter = 0;
    platform::Lib::current()->get_stage()->addEventListener(
        platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { ++heardAfter; }, false, -1);
    backend->keyDown(VwKey::NUMPADONE, '1');
    backend->keyDown(VwKey::A);
    EXPECT_EQ(state(VwKey::NUMPADONE), S::RELEASED);
    EXPECT_EQ(state(VwKey::A), S::RELEASED);
    EXPECT_EQ(heardAfter, 1);  // only the unprevented key went further

    keys->updateKeyStates(VwKey::A, true);  // update and reset still act
    keys->update();
    EXPECT_TRUE(pressed().get_A());
    keys->reset();
    EXPECT_EQ(state(VwKey::A), S::JUST_RELEASED);
}

// reset turns a held key JUST_RELEASED, and two updates bring it to RELEASED. onFocusLost on an
// already released key leaves it RELEASED.
TEST_F(KeyboardTest, ResetReleasesHeldKeys) {
    backend->keyDown(VwKey::A);
    keys->update();
    keys->reset();
    EXPECT_EQ(state(VwKey::A), S::JUST_RELEASED);
    keys->update();
    EXPECT_TRUE(justReleased().get_A());
    keys->update();
    EXPECT_EQ(state(VwKey::A), S::RELEASED);
    keys->onFocusLost();
    EXPECT_EQ(state(VwKey::A), S::RELEASED);
}

// Nothing is recorded with no key held. Z, released without an update, is left out; only A, held
// through two updates, is recorded as PRESSED.
TEST_F(KeyboardTest, RecordAndPlayback) {
    EXPECT_TRUE(keys->record().empty());
    backend->keyDown(VwKey::A);
    backend->keyDown(VwKey::Z);
    keys->update();
    keys->update();
    backend->keyUp(VwKey::Z);
    auto pairs = keys->record();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->code, VwKey::A);
    EXPECT_EQ(pairs[0]->value, S::PRESSED);

    // The entry with code 300 and the null entry are passed over. B takes JUST_PRESSED at once
    // with last set to RELEASED, and no update is needed for the list to show it.
    keys->playback(
        {runtime::make<CodeValuePair>(VwKey::B, S::JUST_PRESSED), runtime::make<CodeValuePair>(300, 1), nullptr});
    EXPECT_TRUE(justPressed().get_B());
    EXPECT_EQ(keys->getKey(VwKey::B)->last, S::RELEASED);
}

// After destroy, key lookups give null and no KEY_DOWN listener remains on the stage.
TEST_F(KeyboardTest, DestroyLeavesTheStage) {
    keys->destroy();
    backend->keyDown(VwKey::A);  // must not reach the destroyed keyboard
    EXPECT_EQ(keys->getKey(VwKey::A), nullptr);
    EXPECT_FALSE(platform::Lib::current()->get_stage()->hasEventListener(platform::KeyboardEvent::KEY_DOWN));
}

// justPressed has 96 fields: the keys in their order, then status, keyManager and ANY last.
// NUMPADNINE comes just before NUMPADZERO, and a field and its getter give the same value.
TEST_F(KeyboardTest, KeyListsByName) {
    backend->keyDown(VwKey::NUMPADZERO);
    keys->update();
    auto names = runtime::fieldNames(keys->justPressed.get());
    ASSERT_EQ(names.size(), 96u);
    EXPECT_EQ(names.front(), "A");
    EXPECT_EQ(names[87], "NUMPADNINE");
    EXPECT_EQ(names[88], "NUMPADZERO");
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"status", "keyManager", "ANY"}));
    EXPECT_EQ(runtime::getPropertyByName(keys->justPressed.get(), "NUMPADZERO"), runtime::Dynamic(true));
    EXPECT_EQ(runtime::getPropertyByName(keys->justPressed.get(), "get_NUMPADZERO").call(), runtime::Dynamic(true));
    EXPECT_EQ(runtime::getPropertyByName(keys->pressed.get(), "ANY"), runtime::Dynamic(true));
}
