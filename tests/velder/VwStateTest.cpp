/*
 * Tests how VwState runs its chain of sub-states. Requests to open or close a sub-state are held
 * and applied at a step. They cover the order of updates and draws under the persistent flags,
 * input resets, sub-states that are kept, teardown, the background colour taken from cameras, and
 * refusal of rings. The fixture builds state s with member "s" and sub-state A with member "a",
 * and everything logs into one shared Log. Each frame() call adds "|", then one update and one
 * draw, so expected logs read frame by frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwState.h"
#include "velder/VwSubState.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

using Log = std::vector<std::string>;
using velder::test::internal;

// A member that logs its updates and draws, and may run an action in its update.
class Member : public VwBasic {
public:
    Member(std::string name, Log* log) : name(std::move(name)), log(log) {}
    std::string name;
    Log* log;
    std::function<void()> action;
    void update(double) override {
        log->push_back("u:" + name);
        // std::exchange clears the action before calling it, so each action runs once. An action
        // that sets a new action is not overwritten afterwards.
        if (action) std::exchange(action, nullptr)();
    }
    void draw() override { log->push_back("d:" + name); }
    void destroy() override {
        log->push_back("x:" + name);
        VwBasic::destroy();
    }
};

// A sub-state that logs its creation and its callbacks.
class LogSub : public VwSubState {
public:
    LogSub(std::string name, Log* log) : name(std::move(name)), log(log) {}
    void init() override {
        VwSubState::init();
        // The callbacks log the sub-state's name, so the tests can see where the parent calls them
        // among member updates and draws.
        openCallback = [this] { this->log->push_back("open:" + this->name); };
        closeCallback = [this] { this->log->push_back("close:" + this->name); };
    }
    std::string name;
    Log* log;
    // Logged so tests can count creations. A kept sub-state logs "create" only once, though it
    // opens many times.
    void create() override { log->push_back("create:" + name); }
    void destroy() override {
        log->push_back("x:" + name);
        VwSubState::destroy();
    }
};

// An input manager counting its resets.
class ResetCounter : public runtime::Object, public IVwInputManager {
public:
    int resets = 0;
    void destroy() override {}
    // Counts resets, so tests can see whether opening a sub-state reset the registered input
    // managers.
    void reset() override { ++resets; }
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};

class VwStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        s = make<VwState>();
        sMember = make<Member>("s", &log);
        s->add(sMember);
        a = make<LogSub>("A", &log);
        aMember = make<Member>("a", &log);
        a->add(aMember);
    }
    // Destroying s also destroys whatever sub-state is open on it, as DestroyingTheParent...
    // shows.
    void TearDown() override { s->destroy(); }
    // One step and one frame of the chain, logged between markers.
    void frame() {
        log.push_back("|");
        s->tryUpdate(1.0 / 60);
        s->draw();
    }
    Log log;
    Ref<VwState> s;
    Ref<Member> sMember;
    Ref<LogSub> a;
    Ref<Member> aMember;
};

}  // namespace

TEST_F(VwStateTest, SubStateOpenedInTheParentsUpdateOpensInTheSameStep) {
    sMember->action = [&] { s->openSubState(a); };
    frame();
    frame();
    // Frame 1: s updates, and its member opens A within that update, so A is created and opened in
    // the same step. The member "a" waits until frame 2 to update. In frame 2 only "a" updates,
    // because s is not persistent for updates, but both s and a draw.
    EXPECT_EQ(log, (Log{"|", "u:s", "create:A", "open:A", "d:s", "d:a", "|", "u:a", "d:s", "d:a"}));
    // The parent link is kept in the private reflected property _parentState.
    EXPECT_EQ(runtime::getPropertyByName(a.get(), "_parentState").as<VwState>().get(), s.get());
}

TEST_F(VwStateTest, RequestFromOutsideTheChainTakesEffectAtTheNextStep) {
    s->openSubState(a);
    EXPECT_EQ(s->subState, nullptr);
    frame();
    EXPECT_EQ(log, (Log{"|", "u:s", "create:A", "open:A", "d:s", "d:a"}));
}

TEST_F(VwStateTest, PersistentFlags) {
    auto counter = make<ResetCounter>();
    VwG::inputs->add(Ref<runtime::Object>(counter));
    s->persistentUpdate = true;
    s->persistentDraw = false;
    s->openSubState(a);
    frame();
    frame();
    // In frame 1, s updates before A opens. persistentDraw false hides s's draw once A is open. In
    // frame 2, persistentUpdate true makes s update beneath A.
    EXPECT_EQ(log, (Log{"|", "u:s", "create:A", "open:A", "d:a", "|", "u:s", "u:a", "d:a"}));
    EXPECT_EQ(counter->resets, 0);  // a persistent parent keeps its inputs

    s->persistentUpdate = false;
    auto b = make<LogSub>("B", &log);
    s->openSubState(b);
    frame();
    // With persistentUpdate off, opening B over s resets the inputs exactly once.
    EXPECT_EQ(counter->resets, 1);
    VwG::inputs->list.clear();
}

TEST_F(VwStateTest, CloseRunsAtTheNextStepWhichUpdatesNoMembers) {
    s->openSubState(a);
    frame();
    log.clear();
    a->close();
    frame();
    frame();
    // The step that closes A calls its close callback, destroys A and then its member, and updates
    // no member. Only s draws. In the next frame s updates again.
    EXPECT_EQ(log, (Log{"|", "close:A", "x:A", "x:a", "d:s", "|", "u:s", "d:s"}));
    EXPECT_EQ(s->subState, nullptr);
    a->close();  // no longer the open one: nothing
    // Closing a sub-state that is not the open one leaves no pending reset.
    EXPECT_FALSE(internal<bool>(s, "_requestSubStateReset"));
}

TEST_F(VwStateTest, OpeningAnotherReplacesTheOpenOne) {
    s->openSubState(a);
    frame();
    log.clear();
    auto b = make<LogSub>("B", &log);
    s->openSubState(b);
    frame();
    // A is closed and destroyed before B is created and opened, with no updates in that step. B
    // has no members, so only s draws.
    EXPECT_EQ(log, (Log{"|", "close:A", "x:A", "x:a", "create:B", "open:B", "d:s"}));
    EXPECT_EQ(s->subState, b);
}

TEST_F(VwStateTest, CloseRequestDoesNotCancelAnOpenRequest) {
    s->openSubState(a);
    // The open request still wins over a later close request made in the same step.
    s->closeSubState();
    frame();
    EXPECT_EQ(s->subState, a);
}

TEST_F(VwStateTest, KeptSubStatesAreCreatedOnceAndOpenedEachTime) {
    // With destroySubStates false, A survives each close. It is created once, opened twice, never
    // destroyed, and keeps its one member.
    s->destroySubStates = false;
    for (int i = 0; i < 2; ++i) {
        s->openSubState(a);
        frame();
        a->close();
        frame();
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "create:A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "open:A"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "x:A"), 0);
    EXPECT_EQ(a->length, 1);
}

TEST_F(VwStateTest, DestroyingTheParentDestroysTheOpenSubStateWithoutItsCallback) {
    s->destroySubStates = false;
    s->openSubState(a);
    frame();
    log.clear();
    s->destroy();
    // The open sub-state and its member go first, then s's member. A's close callback is not
    // called, and its openCallback is cleared.
    EXPECT_EQ(log, (Log{"x:A", "x:a", "x:s"}));
    EXPECT_EQ(s->subState, nullptr);
    EXPECT_EQ(s->members, nullptr);
    EXPECT_EQ(a->openCallback, nullptr);
}

TEST(VwState, BackgroundColourIsTheCameras) {
    velder::test::FreshVwG fresh;  // no camera yet
    auto s = make<VwState>();
    // With no camera the colour reads as opaque black.
    EXPECT_EQ(s->get_bgColor(), 0xFF000000u);
    auto c1 = make<VwCamera>(0, 0, 10, 10), c2 = make<VwCamera>(0, 0, 10, 10);
    VwG::cameras->list->push_back(c1);
    VwG::cameras->list->push_back(c2);
    VwG::camera = c1;
    // Setting the colour writes it to every camera in the list and returns it. The reflected
    // bgColor reads the same bits as a signed int.
    EXPECT_EQ(s->set_bgColor(0xFF336699), 0xFF336699u);
    EXPECT_EQ(c1->bgColor, 0xFF336699u);
    EXPECT_EQ(c2->bgColor, 0xFF336699u);
    EXPECT_EQ(runtime::getPropertyByName(s.get(), "bgColor").toInt(), static_cast<int32_t>(0xFF336699));

    auto sub = make<VwSubState>();
    // A VwSubState keeps its own _bgColor, starting at 0, even while cameras exist.
    EXPECT_EQ(sub->get_bgColor(), 0u);
    sub->set_bgColor(0x80FF0000);
    EXPECT_EQ(internal<uint32_t>(sub, "_bgColor"), 0x80FF0000u);
}

TEST_F(VwStateTest, AStateCannotOpenItselfNorAStateItIsOpenOver) {
    auto b = make<LogSub>("B", &log);
    b->add(make<Member>("b", &log));
    s->openSubState(a);
    frame();
    a->openSubState(b);
    frame();  // s > A > B
    struct Case {
        const char* name;
        VwState& opener;
        Ref<VwSubState> opened;
    };
    // Two cases are self-openings. The third is B asking to open A, which is beneath it in the
    // chain.
    const Case cases[] = {{"B itself", *b, b}, {"A itself", *a, a}, {"B the state it is open over", *b, a}};
    for (const Case& k : cases) {
        try {
            k.opener.openSubState(k.opened);
            ADD_FAILURE() << k.name << ": accepted";
        } catch (const runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find("VwState.openSubState:"), std::string::npos) << e.what();
        }
        // A refused request leaves neither a pending reset nor a requested sub-state.
        EXPECT_FALSE(internal<bool>(Ref<VwState>(&k.opener), "_requestSubStateReset")) << k.name;
        EXPECT_EQ(internal<Ref<VwSubState>>(Ref<VwState>(&k.opener), "_requestedSubState"), nullptr) << k.name;
    }
    // A ring in the chain would stop the next frame from finishing.
    if (HasFailure()) return;  // a ring would hang the step below
    log.clear();
    frame();  // the chain is as it was, and a step of it ends
    // The chain is unchanged: only the top state B updates, and all three draw.
    EXPECT_EQ(log, (Log{"|", "u:b", "d:s", "d:a", "d:b"}));
    EXPECT_EQ(b->subState, nullptr);
}

TEST_F(VwStateTest, ARingMadeByRequestsBeforeTheyOpenIsRefusedWhenItWouldClose) {
    auto b = make<LogSub>("B", &log);
    b->add(make<Member>("b", &log));
    s->openSubState(a);
    frame();
    // B is not in the chain yet, so its request to open A is only stored.
    b->openSubState(a);  // B is open over nothing yet: a request like any other
    a->openSubState(b);
    frame();  // s > A > B, and B's request waits for B's step
    EXPECT_EQ(a->subState, b);
    // At B's step, its stored request would close a ring, so the step throws.
    ASSERT_THROW(s->tryUpdate(1.0 / 60), runtime::Error);
    EXPECT_EQ(b->subState, nullptr);
    EXPECT_EQ(internal<Ref<VwSubState>>(Ref<VwState>(b), "_requestedSubState"), nullptr);  // the request is dropped
    log.clear();
    frame();
    // After the refusal, frames run normally over s > A > B.
    EXPECT_EQ(log, (Log{"|", "u:b", "d:s", "d:a", "d:b"}));
}
