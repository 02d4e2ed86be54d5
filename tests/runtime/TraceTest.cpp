/*
 * Tests trace output. standardTrace writes the value as one stderr line, prefixed by
 * "class.method: " when a position is given. trace sends each value to the function set by
 * setTraceFunction, or nowhere when that is null. TraceGuard restores the function in force at the
 * start, since the setting is shared by all tests.
 */
#include "runtime/Trace.h"

#include <gtest/gtest.h>

#include <vector>

using namespace runtime;

namespace {
// Puts back the trace function in force when the test began.
struct TraceGuard {
    TraceFunction saved = traceFunction();
    ~TraceGuard() { setTraceFunction(saved); }
};
}  // namespace

TEST(TraceTest, TheStandardFunctionWritesOneLineWithItsPosition) {
    struct Case {
        Dynamic value;
        TracePosition position;
        std::string line;
    };
    // An empty position writes the bare value.
    const std::vector<Case> cases = {
        {Dynamic("missing asset"),
         {"DefaultAssetLibrary", "loadManifest"},
         "DefaultAssetLibrary.loadManifest: missing asset\n"},
        {Dynamic(42), {}, "42\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        standardTrace(c.value, c.position);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(TraceTest, AReplacedFunctionReceivesEveryTraceUntilTheOldOneIsPutBack) {
    TraceGuard guard;
    const TraceFunction standard = traceFunction();
    std::vector<std::string> seen;
    setTraceFunction([&](const Dynamic& value, const TracePosition& position) {
        seen.push_back(position.methodName + "=" + value.toString());
    });
    testing::internal::CaptureStderr();
    trace(Dynamic(1.5), {"A", "b"});
    // The restored function must compare equal to the saved one, and from then on traces reach
    // stderr again while seen keeps only the earlier one.
    setTraceFunction(standard);
    EXPECT_TRUE(traceFunction() == standard);
    trace(Dynamic("back"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "back\n");
    EXPECT_EQ(seen, std::vector<std::string>{"b=1.5"});
}

TEST(TraceTest, NoFunctionSilencesTraces) {
    TraceGuard guard;
    setTraceFunction(nullptr);
    testing::internal::CaptureStderr();
    trace(Dynamic("dropped"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
