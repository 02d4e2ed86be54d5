/*
 * Checks that the engine's debugging front ends act as inert services. The log front end's trace
 * redirection swaps the runtime's global trace function and puts back the one it found. Every
 * method reached by name returns null, whether its arguments are null or an unrelated object. The
 * debugger's settings change without firing their signals and without reacting to its toggle keys.
 * TraceGuard restores whatever trace function a test replaced, and traced captures what one trace
 * writes to standard error. Tests that touch VwG build a FreshVwG first, so each works on its own
 * set of services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/math/VwPoint.h"
#include "velder/system/debug/Window.h"
#include "velder/system/frontEnds/BitmapLogFrontEnd.h"
#include "velder/system/frontEnds/ConsoleFrontEnd.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"
#include "velder/system/frontEnds/LogFrontEnd.h"
#include "velder/system/frontEnds/WatchFrontEnd.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwHorizontalAlign.h"
#include "velder/util/VwStringUtil.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

// Saves the trace function current at construction and reinstalls it on destruction, so a test
// that installs its own function does not leave it for later tests.
struct TraceGuard {
    runtime::TraceFunction saved = runtime::traceFunction();
    ~TraceGuard() { runtime::setTraceFunction(saved); }
};

// Sends value through runtime::trace with the position Probe.run and returns whatever reached
// standard error: "Probe.run: before\n" under standardTrace, and an empty string while traces are
// redirected.
std::string traced(const Dynamic& value) {
    testing::internal::CaptureStderr();
    runtime::trace(value, {"Probe", "run"});
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(LogFrontEnd, RedirectedTracesPrintNothingAndComeBack) {
    TraceGuard guard;
    runtime::setTraceFunction(&runtime::standardTrace);
    auto log = make<LogFrontEnd>();
    // A new log front end starts unredirected, and each setter returns the value just set, which
    // the next checks rely on.
    EXPECT_FALSE(log->redirectTraces());
    EXPECT_EQ(traced("before"), "Probe.run: before\n");
    EXPECT_TRUE(log->set_redirectTraces(true));
    EXPECT_TRUE(log->redirectTraces());
    EXPECT_EQ(traced("hidden"), "");
    EXPECT_FALSE(log->set_redirectTraces(false));
    EXPECT_EQ(traced("after"), "Probe.run: after\n");
    // Turning redirection off reinstalled exactly the function found when redirection began, not
    // some default.
    EXPECT_TRUE(runtime::traceFunction() == runtime::TraceFunction(&runtime::standardTrace));
}

TEST(LogFrontEnd, PutsBackTheFunctionFoundWhenMadeAlsoByName) {
    TraceGuard guard;
    std::vector<std::string> seen;
    // The capturing function records each traced value's text, so the test sees which traces got
    // through.
    runtime::setTraceFunction([&](const Dynamic& v, const runtime::TracePosition&) { seen.push_back(v.toString()); });
    auto log = make<LogFrontEnd>();
    // Setting the property by name must behave like set_redirectTraces: "dropped" is swallowed and
    // the capturing lambda is put back.
    runtime::setPropertyByName(log.get(), "redirectTraces", true);
    runtime::trace("dropped");
    runtime::setPropertyByName(log.get(), "redirectTraces", false);
    runtime::trace("kept");
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
}

TEST(DebuggingFrontEnds, AcceptEveryCallByNameNullArgumentsIncluded) {
    velder::test::FreshVwG fresh;
    struct Case {
        runtime::Object* service;
        const char* method;
        size_t arguments;
    };
    // Each entry names a method looked up by name on one VwG service, with the number of arguments
    // to pass it.
    const Case cases[] = {
        {VwG::log.get(), "add", 1},
        {VwG::log.get(), "warn", 1},
        {VwG::log.get(), "error", 1},
        {VwG::log.get(), "notice", 1},
        {VwG::log.get(), "advanced", 3},
        {VwG::log.get(), "clear", 0},
        {VwG::watch.get(), "add", 3},
        {VwG::watch.get(), "remove", 2},
        {VwG::watch.get(), "addQuick", 2},
        {VwG::watch.get(), "removeQuick", 1},
        {VwG::watch.get(), "addExpression", 2},
        {VwG::watch.get(), "removeExpression", 1},
        {VwG::watch.get(), "addMouse", 0},
        {VwG::watch.get(), "removeMouse", 0},
        {VwG::console.get(), "registerFunction", 2},
        {VwG::console.get(), "registerObject", 2},
        {VwG::console.get(), "registerClass", 1},
        {VwG::debugger.get(), "setLayout", 1},
        {VwG::debugger.get(), "resetLayout", 0},
        {VwG::debugger.get(), "addButton", 5},
        {VwG::debugger.get(), "track", 2},
        {VwG::debugger.get(), "addTrackerProfile", 1},
        {VwG::debugger.get(), "removeButton", 2},
        {VwG::bitmapLog.get(), "add", 2},
        {VwG::bitmapLog.get(), "clear", 0},
        {VwG::bitmapLog.get(), "clearAt", 1},
        {VwG::bitmapLog.get(), "viewCache", 0},
    };
    auto values = make<VwPoint>(1, 2);
    for (const Case& c : cases) {
        const auto method = runtime::getFieldByName(c.service, c.method).asFunction();
        ASSERT_TRUE(method) << c.method;
        // Args(n) holds n null arguments, and every method must accept them and return null.
        EXPECT_TRUE(method(runtime::Args(c.arguments)).isNull()) << c.method;
        // An object of another class is taken where any value is, and refused by name elsewhere.
        try {
            // The same call with every argument set to a VwPoint either returns null or throws a
            // runtime::Error whose text names the method's argument and the class it received.
            EXPECT_TRUE(method(runtime::Args(c.arguments, Dynamic(values))).isNull()) << c.method;
        } catch (const runtime::Error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(std::string(".") + c.method + " argument "), std::string::npos) << text;
            EXPECT_NE(text.find("got velder.math.VwPoint"), std::string::npos) << text;
        }
    }
    // Direct calls also return null, whether with null arguments or with an arbitrary object to
    // track.
    EXPECT_EQ(VwG::debugger->addButton(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(VwG::debugger->track(Dynamic(values), "Point"), nullptr);
}

TEST(DebuggerFrontEnd, KeepsItsSettingsWithoutSignals) {
    velder::test::FreshVwG fresh;
    auto& debugger = *VwG::debugger;
    // The defaults are precision 3 and toggle keys 113, 192 and 220, with the debugger hidden and
    // debug drawing off.
    EXPECT_EQ(debugger.precision, 3);
    EXPECT_EQ(debugger.toggleKeys, (std::vector<int32_t>{113, 192, 220}));
    EXPECT_FALSE(debugger.drawDebug());
    EXPECT_FALSE(debugger.visible());
    int signals = 0;
    // Both handlers count any dispatch, and the setters below must not fire either of them.
    debugger.visibilityChanged.add([&] { ++signals; });
    debugger.drawDebugChanged.add([&] { ++signals; });
    EXPECT_TRUE(debugger.set_visible(true));
    EXPECT_TRUE(debugger.set_drawDebug(true));
    EXPECT_TRUE(debugger.visible());
    EXPECT_TRUE(debugger.drawDebug());
    EXPECT_EQ(signals, 0);
    // getDebugString rounds numbers to debugger.precision places: 1.23456 gives 1.235 at precision
    // 3 and 1.2 at precision 1.
    EXPECT_EQ(VwStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456)}), "(x: 1.235)");
    debugger.precision = 1;
    EXPECT_EQ(VwStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456)}), "(x: 1.2)");
    EXPECT_EQ(ConsoleFrontEnd().autoPause, true);
    EXPECT_EQ(ConsoleFrontEnd().stepAfterCommand, true);
}

TEST(DebuggerFrontEnd, TheToggleKeysChangeNothing) {
    velder::test::FreshVwG fresh;
    // Starts a 100 by 100 stage at 60 frames per second on the headless backend, so that key
    // events can be simulated.
    auto headless = platform::HeadlessBackend::install();
    platform::Lib::create([] {}, 100, 100, 60, 0);
    // Each toggle key is pressed, released and followed by one frame, and neither visibility nor
    // debug drawing may change.
    for (int32_t key : VwG::debugger->toggleKeys) {
        headless->keyDown(key);
        headless->keyUp(key);
        headless->advanceFrames(1);
    }
    EXPECT_FALSE(VwG::debugger->visible());
    EXPECT_FALSE(VwG::debugger->drawDebug());
}
