#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velder/input/InputFrontEnd.h"
#include "velder/input/VwInput.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// What code running in an update sees: "jp" just pressed, "p" pressed (not just),
// "jr" just released, "r" released (not just).
std::string seen(const VwInput& in) {
    if (in.get_justPressed()) return "jp";
    if (in.get_pressed()) return "p";
    if (in.get_justReleased()) return "jr";
    return "r";
}

// Runs a script: 'P' press event, 'R' release event, 'u' update (records what is seen).
std::vector<std::string> run(const char* script, VwInput& in) {
    std::vector<std::string> out;
    for (const char* c = script; *c; ++c) {
        if (*c == 'P') in.press();
        if (*c == 'R') in.release();
        if (*c == 'u') {
            in.update();
            out.push_back(seen(in));
        }
    }
    return out;
}

}  // namespace

TEST(VwInput, EventsAndUpdates) {
    struct Case {
        const char* script;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"uu", {"r", "r"}},
        {"Puuu", {"jp", "p", "p"}},     // a press is just-pressed for one update
        {"PuRuu", {"jp", "jr", "r"}},   // a release likewise
        {"PRuu", {"jr", "r"}},          // a tap within one gap: never pressed
        {"PPu", {"p"}},                 // two presses: pressed, never just
        {"PuuRPu", {"jp", "p", "jp"}},  // release then press: a fresh press
        {"PuuPu", {"jp", "p", "p"}},    // pressing a held key changes nothing
        {"RuRu", {"r", "r"}},           // releasing a released key changes nothing
    };
    for (const auto& k : cases) {
        VwInput in(65);
        EXPECT_EQ(run(k.script, in), k.expected) << k.script;
    }
}

TEST(VwInput, NewInputHasStateAndReset) {
    VwInput in(1);
    EXPECT_TRUE(in.get_released());
    EXPECT_FALSE(in.get_justReleased() || in.get_pressed() || in.get_justPressed());

    in.press();
    in.release();  // just released
    EXPECT_TRUE(in.hasState(VwInputState::RELEASED));
    EXPECT_TRUE(in.hasState(VwInputState::JUST_RELEASED));
    EXPECT_FALSE(in.hasState(5));
    in.press();
    in.press();  // pressed
    EXPECT_FALSE(in.hasState(VwInputState::JUST_PRESSED));
    EXPECT_TRUE(in.hasState(VwInputState::PRESSED));

    VwInput j(2);
    j.press();
    j.reset();
    EXPECT_EQ(j.current, VwInputState::RELEASED);
    EXPECT_EQ(j.last, VwInputState::RELEASED);
    j.update();
    EXPECT_EQ(j.current, VwInputState::RELEASED);
}

TEST(VwInput, ByName) {
    auto in = make<VwInput>(7);
    runtime::setFieldByName(in.get(), "current", VwInputState::JUST_PRESSED);
    EXPECT_TRUE(runtime::getPropertyByName(in.get(), "justPressed").toBool());
    EXPECT_EQ(runtime::getFieldByName(in.get(), "ID").toInt(), 7);
    EXPECT_EQ(runtime::ClassInfo::find("velder.input.VwInputState")->readStatic("JUST_RELEASED").toInt(), -1);
}

namespace {

// A manager that logs the calls it gets.
class LogManager : public runtime::Object, public IVwInputManager {
public:
    RUNTIME_CLASS(LogManager)
    LogManager(std::string tag = "", std::vector<std::string>* log = nullptr) : tag(std::move(tag)), log(log) {}
    std::string tag;
    std::vector<std::string>* log;
    void note(const char* what) {
        if (log) log->push_back(tag + "." + what);
    }
    void destroy() override { note("destroy"); }
    void reset() override { note("reset"); }
    void update() override { note("update"); }
    void onFocus() override { note("onFocus"); }
    void onFocusLost() override { note("onFocusLost"); }
};
class OtherManager : public LogManager {
public:
    RUNTIME_CLASS(OtherManager)
    using LogManager::LogManager;
};
// Same simple name as LogManager, another package.
class LogManagerElsewhere : public LogManager {
public:
    RUNTIME_CLASS(LogManagerElsewhere)
    using LogManager::LogManager;
};

RUNTIME_DEFINE_CLASS(LogManager) {
    return runtime::ClassBuilder<Self>("test.LogManager", &runtime::Object::staticClass());
}
RUNTIME_DEFINE_CLASS(OtherManager) {
    return runtime::ClassBuilder<Self>("test.OtherManager", &LogManager::staticClass());
}
RUNTIME_DEFINE_CLASS(LogManagerElsewhere) {
    return runtime::ClassBuilder<Self>("test.other.LogManager", &LogManager::staticClass());
}

}  // namespace

TEST(InputFrontEnd, AddRefusesARepeatedClassNameReplaceSwapsInPlace) {
    std::vector<std::string> log;
    auto inputs = make<InputFrontEnd>();
    auto a = make<LogManager>("a", &log);
    auto b = make<OtherManager>("b", &log);
    EXPECT_EQ(inputs->add(a), a);
    EXPECT_EQ(inputs->add(a), a);
    EXPECT_EQ(inputs->add(b), b);
    auto again = make<LogManagerElsewhere>("c", &log);
    Ref<LogManagerElsewhere> typed = inputs->add(again);
    EXPECT_EQ(typed, again);
    ASSERT_EQ(inputs->list.size(), 2u);

    auto d = make<OtherManager>("d", &log);
    EXPECT_EQ(inputs->replace(b, d), d);
    EXPECT_EQ(inputs->list[1], d);
    EXPECT_EQ(inputs->replace(b, d), nullptr);  // b is gone now
    EXPECT_EQ(inputs->list.size(), 2u);
}

TEST(InputFrontEnd, WalksTheListInOrder) {
    std::vector<std::string> log;
    auto inputs = make<InputFrontEnd>();
    inputs->add(make<LogManager>("k", &log));
    inputs->add(make<OtherManager>("m", &log));
    inputs->update();
    inputs->onFocus();
    inputs->onFocusLost();
    inputs->onStateSwitch();
    inputs->resetOnStateSwitch = false;
    inputs->onStateSwitch();  // nothing now
    inputs->destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"k.update", "m.update", "k.onFocus", "m.onFocus", "k.onFocusLost",
                                             "m.onFocusLost", "k.reset", "m.reset", "k.destroy", "m.destroy"}));
    EXPECT_EQ(inputs->list.size(), 2u);
}
