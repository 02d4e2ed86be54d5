// A game on the headless stage whose own code does, one step after another, what games get
// wrong: callbacks that destroy, let go of or reload what runs them, listeners that empty their
// signal, comparisons that change the group they sort, groups that would hold themselves, state
// switches and sub-states that cannot be, world bounds of any size, overlaps inside overlaps and
// sizes without an absolute value. Each step checks that the engine does what the game means or
// refuses with its error, and that the game plays on. It prints a line a step and ends non-zero
// at the first step that goes wrong; under AddressSanitizer, memory used after it was freed ends
// it too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Weak.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/VwSubState.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwRect.h"
#include "velder/util/VwSignal.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, GREY = 0xFF808080,
                   BLACK = 0xFF000000;

// An outcome other than the one the engine owes the game.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void expect(bool holds, const std::string& what) {
    if (!holds) throw Failure(what);
}

// The call must be refused with exactly this text.
void expectRefused(const std::function<void()>& call, const std::string& error) {
    try {
        call();
    } catch (const runtime::Error& e) {
        expect(e.message() == error, "refused with \"" + std::string(e.message()) + "\", not \"" + error + "\"");
        return;
    }
    throw Failure("not refused; expected \"" + error + "\"");
}

using Log = std::vector<std::string>;

std::string join(const Log& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ",") + word;
    return "[" + text + "]";
}

std::string hex(uint32_t color) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", color);
    return text;
}

// A member that counts its updates and runs, in the next one, the action it is handed.
class Agent : public VwBasic {
public:
    int32_t updates = 0;
    std::function<void()> action;

    void update(double elapsed) override {
        VwBasic::update(elapsed);
        ++updates;
        if (action) std::exchange(action, nullptr)();
    }
};

// Every state of the game: a white field that the steps fill.
class ArenaState : public VwState {
public:
    RUNTIME_CLASS(ArenaState)
    void create() override { VwG::camera->bgColor = WHITE; }
};

RUNTIME_DEFINE_CLASS(ArenaState) {
    return runtime::ClassBuilder<Self>("misuse.ArenaState", &VwState::staticClass()).constructor<>();
}

// The running game. The steps reach its states through VwG, as a game's code does.
class Arena {
public:
    Arena() : game_(ArenaState::staticClass()) { frames(1); }

    void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) game_.frame(17);
    }
    uint32_t pixel(int x, int y) { return game_.pixel(x, y); }

    // The state at the end of the chain of open sub-states: the one that updates.
    static Ref<VwState> running() {
        Ref<VwState> state = VwG::get_state();
        while (state && state->subState) state = state->subState;
        return state;
    }

    // Runs the action in the running state's next update, as the game's own code; what it raises
    // comes out here, after the frame.
    void inUpdate(const std::function<void()>& action) {
        const Ref<VwState> state = running();
        auto agent = make<Agent>();
        bool ran = false;
        std::exception_ptr raised;
        agent->action = [&] {
            ran = true;
            try {
                action();
            } catch (...) {
                raised = std::current_exception();
            }
        };
        state->add(agent);
        frames(1);
        state->remove(agent, true);
        if (raised) std::rethrow_exception(raised);
        expect(ran, "the running state did not update");
    }

    // The running state stays the running one and updates at every frame.
    void expectPlaysOn() {
        const Ref<VwState> state = running();
        auto agent = make<Agent>();
        state->add(agent);
        frames(3);
        state->remove(agent, true);
        expect(running() == state, "the running state changed by itself");
        expect(agent->updates >= 3, "the game stopped: " + std::to_string(agent->updates) + " updates in 3 frames");
    }

private:
    test::HeadlessGame game_;
};

// --- Callbacks that change what runs them

// A strip of 10 × 10 frames of these colours.
Ref<platform::BitmapData> strip(std::initializer_list<uint32_t> colors) {
    auto sheet = make<platform::BitmapData>(10 * int32_t(colors.size()), 10, true, 0);
    double x = 0;
    for (uint32_t color : colors) {
        sheet->fillRect(platform::Rectangle(x, 0, 10, 10), color);
        x += 10;
    }
    return sheet;
}

// An explosion at (x, 50) in the group, the group's alone, playing "boom" (red, green, blue) once.
VwSprite& explosion(VwGroup& group, double x) {
    auto boom = make<VwSprite>(x, 50);
    boom->loadGraphic(Dynamic(strip({RED, GREEN, BLUE})), true, 10, 10);
    boom->get_animation()->add("boom", {0, 1, 2}, 30, false);
    group.add(boom);
    boom->get_animation()->play("boom");
    return *boom;
}

// The explosion that goes when its animation ends, the one that leaves its group at its last
// frame, and the one that turns into smoke; each callback holds its sprite by a plain pointer,
// as a game's member would.
void animationCallbacksChangeTheirSprites(Arena& arena) {
    const Ref<VwState> state = Arena::running();
    auto explosions = make<VwGroup>();
    state->add(explosions);
    int32_t destroys = 0, removals = 0, reloads = 0;

    VwSprite* fading = &explosion(*explosions, 10);
    fading->get_animation()->finishCallback = [fading, &destroys](const std::optional<std::string>&) {
        ++destroys;
        fading->destroy();
    };
    VwSprite* leaving = &explosion(*explosions, 40);
    const runtime::Weak<VwSprite> left(leaving);
    leaving->get_animation()->callback = [leaving, &removals, group = explosions.get()](
                                             const std::optional<std::string>& name, int32_t position, int32_t) {
        if (name != "boom" || position != 2) return;
        ++removals;
        group->remove(Ref<VwBasic>(leaving), true);
    };
    VwSprite* smoking = &explosion(*explosions, 70);
    smoking->get_animation()->finishCallback = [smoking, &reloads](const std::optional<std::string>& name) {
        if (name != "boom") return;
        ++reloads;
        smoking->loadGraphic(Dynamic(strip({GREY, BLACK})), true, 10, 10);
        smoking->get_animation()->add("smoke", {0, 1}, 30, true);
        smoking->get_animation()->play("smoke");
    };

    // The boom's three frames at 30 a second take six updates; the game plays on after them.
    arena.frames(24);
    expect(destroys == 1 && removals == 1 && reloads == 1, "the callbacks ran " + std::to_string(destroys) + ", " +
                                                               std::to_string(removals) + " and " +
                                                               std::to_string(reloads) + " times, not once each");
    expect(arena.pixel(15, 55) == WHITE, "the destroyed explosion is drawn: " + hex(arena.pixel(15, 55)));
    expect(!left && explosions->length == 2, "the explosion let go of is still there");
    expect(smoking->get_animation()->get_name() == "smoke", "the reloaded explosion does not play its smoke");
    const uint32_t smoke = arena.pixel(75, 55);
    expect(smoke == GREY || smoke == BLACK, "the reloaded explosion shows " + hex(smoke) + ", not its smoke");
    arena.expectPlaysOn();
    state->remove(explosions, true);
    explosions->destroy();
}

// A listener that empties its signal, letting go of itself, and then adds a listener: the one
// added is called by the same dispatch and the next, the one removed by neither.
void listenersEmptyTheirSignal(Arena& arena) {
    for (auto empty : {&VwBaseSignal::removeAll, &VwBaseSignal::destroy}) {
        const std::string how = empty == &VwBaseSignal::removeAll ? "removeAll" : "destroy";
        Log log;
        auto signal = make<VwSignal<>>();
        signal->add([&log, emptied = signal.get(), empty] {
            (emptied->*empty)();
            log.push_back("emptying");  // its own captures outlive the emptying
            emptied->add([&log] { log.push_back("added"); });
        });
        signal->add([&log] { log.push_back("removed"); });
        for (const Log& heard : {Log{"emptying", "added"}, Log{"added"}}) {
            arena.inUpdate([&] { signal->dispatch(); });
            expect(log == heard, how + ": a dispatch called " + join(log) + ", not " + join(heard));
            log.clear();
        }
    }
}

// --- Groups

double xOf(const Ref<VwBasic>& member) { return static_cast<VwObject&>(*member).x(); }

std::string order(const VwGroup& group) {
    std::vector<std::string> xs;
    for (const auto& member : *group.members) xs.push_back(std::to_string(int(xOf(member))));
    return join(xs);
}

// A comparison that adds to the group it sorts: refused, the group as it was, and sorted after.
void comparisonsCannotChangeTheirGroup(Arena& arena) {
    auto group = make<VwGroup>();
    for (double x : {3, 1, 2, 0}) group->add(make<VwObject>(x));
    const Ref<VwState> state = Arena::running();
    state->add(group);
    const VwGroup::Comparison byX = [](int32_t direction, const Ref<VwBasic>& a, const Ref<VwBasic>& b) {
        return xOf(a) < xOf(b) ? direction : xOf(a) > xOf(b) ? -direction : 0;
    };
    const VwGroup::Comparison adding = [&](int32_t direction, const Ref<VwBasic>& a, const Ref<VwBasic>& b) {
        group->add(make<VwObject>(9));
        return byX(direction, a, b);
    };
    arena.inUpdate([&] {
        expectRefused([&] { group->sort(adding); },
                      "VwTypedGroup.add: the group is being sorted, and its comparison cannot change it");
    });
    expect(order(*group) == "[3,1,2,0]", "the refused sort left " + order(*group));
    arena.inUpdate([&] { group->sort(byX); });
    expect(order(*group) == "[0,1,2,3]", "the next sort gave " + order(*group));
    state->remove(group, true);
    group->destroy();
}

// A group added to itself, and two groups that would hold each other: refused, and the groups
// update, are walked and are destroyed as the trees they still are.
void groupsCannotHoldThemselves(Arena& arena) {
    const std::string ring = "VwTypedGroup.add: a group cannot hold itself, not even through the groups it holds";
    auto single = make<VwGroup>(), outer = make<VwGroup>(), inner = make<VwGroup>();
    outer->add(inner);
    inner->add(make<VwObject>());
    arena.inUpdate([&] {
        expectRefused([&] { single->add(single); }, ring);
        expectRefused([&] { inner->add(outer); }, ring);
    });
    expect(single->length == 0 && inner->length == 1, "a refused group came in");
    const Ref<VwState> state = Arena::running();
    for (const auto& group : {single, outer}) state->add(group);
    arena.expectPlaysOn();
    int32_t reached = 0;
    outer->forEach([&](const Ref<VwBasic>&) { ++reached; }, true);
    expect(reached == 2, "a walk through the groups reached " + std::to_string(reached) + " members, not 2");
    for (const auto& group : {single, outer}) {
        state->remove(group, true);
        group->destroy();
    }
    expect(inner->members == nullptr, "the inner group outlived the outer one's destroy");
}

// A destroyed group's recycle and add: refused before anything is made.
void aDestroyedGroupTakesNoMembers(Arena& arena) {
    auto group = make<VwGroup>();
    group->add(make<VwObject>());
    group->destroy();
    int32_t made = 0;
    const VwGroup::MemberFactory factory = [&made] {
        ++made;
        return Ref<VwBasic>(make<VwObject>());
    };
    arena.inUpdate([&] {
        expectRefused([&] { group->recycle(nullptr, factory); }, "VwTypedGroup.recycle: the group was destroyed");
        expectRefused([&] { group->add(make<VwObject>()); }, "VwTypedGroup.add: the group was destroyed");
    });
    expect(made == 0 && group->members == nullptr, "the destroyed group made or took a member");
}

// A maxSize of -2147483648, set or written by name as NaN: refused, the group kept whole.
void maxSizeHasAnAbsoluteValue(Arena& arena) {
    auto group = make<VwGroup>(5);
    for (int i = 0; i < 3; ++i) group->add(make<VwObject>(i));
    const Ref<VwState> state = Arena::running();
    state->add(group);
    arena.inUpdate([&] {
        expectRefused([&] { group->set_maxSize(INT32_MIN); },
                      "VwTypedGroup.maxSize cannot be -2147483648, which has no 32-bit absolute value");
        expectRefused([&] { runtime::setPropertyByName(group.get(), "maxSize", Dynamic(std::nan(""))); },
                      "velder.group.VwTypedGroup.maxSize: expected Int, got Float NaN");
    });
    expect(group->maxSize() == 5 && order(*group) == "[0,1,2]", "the refused sizes changed the group");
    arena.expectPlaysOn();
    state->remove(group, true);
    group->destroy();
}

// --- States

void switchingToNullIsRefused(Arena& arena) {
    const Ref<VwState> state = VwG::get_state();
    arena.inUpdate([] { expectRefused([] { VwG::switchState(nullptr); }, "VwG.switchState: the next state is null"); });
    arena.expectPlaysOn();
    expect(VwG::get_state() == state, "the state changed");
}

void switchingToADestroyedStateIsRefused(Arena& arena) {
    const Ref<VwState> used = VwG::get_state();
    arena.inUpdate([] { VwG::switchState(make<ArenaState>()); });
    arena.frames(1);
    expect(VwG::get_state() != used && used->members == nullptr, "the state left was not destroyed");
    arena.inUpdate([&] {
        expectRefused([&] { VwG::switchState(used); },
                      "VwG.switchState: the next state was destroyed (a state left once is gone): make a new one");
    });
    arena.expectPlaysOn();
}

// The game object's own switchState, called in an update: with nothing requested it is refused;
// with a request the switch comes at the next step, not under the state whose update asked.
void theGamesOwnSwitchWaitsForTheStep(Arena& arena) {
    const Ref<VwState> first = VwG::get_state();
    arena.inUpdate([] {
        expectRefused([] { VwG::game->switchState(); },
                      "VwGame.switchState: no state was requested; VwG.switchState requests one");
    });
    arena.expectPlaysOn();
    bool aliveAfterTheCall = false;
    arena.inUpdate([&] {
        VwG::switchState(make<ArenaState>());
        VwG::game->switchState();
        aliveAfterTheCall = first->members != nullptr;
    });
    expect(aliveAfterTheCall, "the switch destroyed the state whose update asked for it");
    arena.frames(1);
    expect(VwG::get_state() != first && first->members == nullptr, "the requested switch did not come");
    arena.expectPlaysOn();
}

void aKilledStateStillSwitches(Arena& arena) {
    const Ref<VwState> first = VwG::get_state();
    arena.inUpdate([&] {
        first->kill();
        VwG::switchState(make<ArenaState>());
    });
    arena.frames(1);
    expect(VwG::get_state() != first, "the killed state never left");
    arena.expectPlaysOn();
}

void aSubStateCannotOpenItself(Arena& arena) {
    const Ref<VwState> state = VwG::get_state();
    auto sub = make<VwSubState>();
    state->openSubState(sub);
    arena.frames(1);
    expect(state->subState == sub, "the sub-state did not open");
    arena.inUpdate([&] {
        expectRefused([&] { sub->openSubState(sub); },
                      "VwState.openSubState: a state cannot open itself, nor a state it is open over");
    });
    arena.expectPlaysOn();
    state->closeSubState();
    arena.frames(1);
    expect(!state->subState, "the sub-state did not close");
}

// --- Overlaps

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// The place of an object among these.
template <class T>
int32_t placeOf(const std::vector<Ref<T>>& objects, const Ref<VwBasic>& object) {
    return int32_t(std::find(objects.begin(), objects.end(), object) - objects.begin());
}

Ref<VwGroup> groupOf(const std::vector<Ref<VwSprite>>& sprites) {
    auto group = make<VwGroup>();
    for (const auto& sprite : sprites) group->add(sprite);
    return group;
}

// Sprites of this size at these places.
std::vector<Ref<VwSprite>> sprites(const std::vector<std::pair<double, double>>& places, int32_t size) {
    std::vector<Ref<VwSprite>> made;
    for (const auto& [x, y] : places) {
        made.push_back(make<VwSprite>(x, y));
        made.back()->makeGraphic(size, size, BLUE);
    }
    return made;
}

// World bounds huge or infinite give the 135 pairs of twenty sprites on a diagonal (each
// overlaps the nine after it); bounds with a NaN are refused.
void anyWorldBoundsGiveTheRightPairs(Arena& arena) {
    std::vector<std::pair<double, double>> diagonal;
    for (int i = 0; i < 20; ++i) diagonal.emplace_back(10.0 * i, 10.0 * i);
    const auto twenty = sprites(diagonal, 100);
    const auto group = groupOf(twenty);
    Pairs expected;
    for (int32_t i = 0; i < 20; ++i)
        for (int32_t j = i + 1; j <= std::min(i + 9, 19); ++j) expected.emplace_back(i, j);

    VwRect& bounds = *VwG::worldBounds;
    const double x = bounds.x, y = bounds.y, width = bounds.width, height = bounds.height;
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Bounds {
        const char* name;
        double x, y, width, height;
    };
    for (const Bounds& b :
         {Bounds{"0, 0, 2e10, 2e10", 0, 0, 2e10, 2e10}, Bounds{"-1e10, -1e10, 2e10, 2e10", -1e10, -1e10, 2e10, 2e10},
          Bounds{"-1e300, -1e300, 2e300, 2e300", -1e300, -1e300, 2e300, 2e300},
          Bounds{"0, 0, inf, inf", 0, 0, inf, inf}, Bounds{"-inf, -inf, inf, inf", -inf, -inf, inf, inf}}) {
        bounds.set(b.x, b.y, b.width, b.height);
        Pairs heard;
        arena.inUpdate([&] {
            VwG::overlap(group, nullptr, [&](Ref<VwBasic> first, Ref<VwBasic> second) {
                const int32_t i = placeOf(twenty, first), j = placeOf(twenty, second);
                heard.emplace_back(std::min(i, j), std::max(i, j));
            });
        });
        std::sort(heard.begin(), heard.end());
        expect(heard == expected, std::string("bounds ") + b.name + ": " + std::to_string(heard.size()) +
                                      " pairs heard, not the 135 that overlap");
    }
    for (const Bounds& b :
         {Bounds{"NaN, -10, 120, 120", nan, -10, 120, 120}, Bounds{"-10, -10, 120, NaN", -10, -10, 120, nan}}) {
        bounds.set(b.x, b.y, b.width, b.height);
        arena.inUpdate([&] {
            expectRefused([&] { VwG::overlap(group); },
                          std::string("VwG.worldBounds (") + b.name +
                              ") holds no object: its x, y, width and height must be numbers");
        });
    }
    bounds.set(x, y, width, height);
    group->destroy();
}

// An overlap run inside another's notify or process: the outer one hears each of its pairs once
// (none that its process vetoed), and each inner run hears its own three.
void overlapsInsideOverlaps(Arena& arena) {
    const auto left = sprites({{10, 10}, {12, 10}, {14, 10}}, 10);
    const auto right = sprites({{11, 11}, {13, 11}, {15, 11}}, 10);
    const auto leftGroup = groupOf(left), rightGroup = groupOf(right),
               crowd = groupOf(sprites({{60, 60}, {62, 60}, {64, 60}}, 10));
    std::vector<int32_t> innerPairs;
    const auto inner = [&] {
        int32_t heard = 0;
        VwG::overlap(crowd, nullptr, [&heard](Ref<VwBasic>, Ref<VwBasic>) { ++heard; });
        innerPairs.push_back(heard);
    };
    struct Case {
        const char* name;
        bool inNotify, veto;
        size_t pairs;
    };
    for (const Case& c : {Case{"in notify", true, false, 9}, Case{"in process", false, false, 9},
                          Case{"in a process that vetoes", false, true, 6}}) {
        Pairs heard;
        innerPairs.clear();
        // The vetoing process turns down every pair of the middle sprite on the left.
        const VwG::ProcessCallback process = [&](Ref<VwBasic> a, Ref<VwBasic>) {
            if (!c.inNotify) inner();
            return !c.veto || placeOf(left, a) != 1;
        };
        arena.inUpdate([&] {
            VwG::overlap(
                leftGroup, rightGroup,
                [&](Ref<VwBasic> a, Ref<VwBasic> b) {
                    heard.emplace_back(placeOf(left, a), placeOf(right, b));
                    if (c.inNotify) inner();
                },
                process);
        });
        std::sort(heard.begin(), heard.end());
        const bool whole =
            heard.size() == c.pairs && std::adjacent_find(heard.begin(), heard.end()) == heard.end() &&
            std::none_of(heard.begin(), heard.end(), [&](const auto& p) { return c.veto && p.first == 1; });
        expect(whole, std::string(c.name) + ": the outer overlap heard " + std::to_string(heard.size()) +
                          " pairs, not " + std::to_string(c.pairs));
        expect(innerPairs.size() == (c.inNotify ? c.pairs : 9) &&
                   std::all_of(innerPairs.begin(), innerPairs.end(), [](int32_t n) { return n == 3; }),
               std::string(c.name) + ": an inner overlap missed its pairs");
    }
    for (const auto& group : {leftGroup, rightGroup, crowd}) group->destroy();
}

void theGamePlaysOn(Arena& arena) {
    arena.frames(30);
    arena.expectPlaysOn();
}

struct Step {
    const char* name;
    void (*run)(Arena&);
};

const Step steps[] = {
    {"animation callbacks destroy, let go of and reload their sprites", animationCallbacksChangeTheirSprites},
    {"signal listeners empty or destroy their signal and add listeners", listenersEmptyTheirSignal},
    {"a sort's comparison that adds to its group is refused", comparisonsCannotChangeTheirGroup},
    {"groups that would hold themselves are refused", groupsCannotHoldThemselves},
    {"a destroyed group refuses recycle and add", aDestroyedGroupTakesNoMembers},
    {"switchState(null) is refused", switchingToNullIsRefused},
    {"a switch to a destroyed state is refused", switchingToADestroyedStateIsRefused},
    {"the game's own switchState in an update waits for the step", theGamesOwnSwitchWaitsForTheStep},
    {"a state that kills itself still switches", aKilledStateStillSwitches},
    {"a sub-state cannot open itself", aSubStateCannotOpenItself},
    {"huge and infinite world bounds give the right pairs, NaN is refused", anyWorldBoundsGiveTheRightPairs},
    {"overlaps inside an overlap's notify and process", overlapsInsideOverlaps},
    {"a maxSize without an absolute value is refused", maxSizeHasAnAbsoluteValue},
    {"the game plays on", theGamePlaysOn},
};

}  // namespace

int main() {
    // Each line out at once: a sanitizer's report ends the process without flushing.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool failed = false;
    const int status = runtime::runMain([&failed] {
        Arena arena;
        for (const Step& step : steps) {
            try {
                step.run(arena);
            } catch (const std::exception& e) {
                std::printf("FAILED: %s: %s\n", step.name, e.what());
                failed = true;
                return;
            }
            std::printf("ok: %s\n", step.name);
        }
    });
    return failed ? 1 : status;
}
