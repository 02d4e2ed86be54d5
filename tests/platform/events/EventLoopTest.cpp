/*
 * Tests the static pump list of EventLoop: addPump returns an id for removePump, runPumps calls
 * pumps in the order they were added, and a pump added or removed during a round only takes effect
 * as shown here. The list is shared by the whole process, so each test removes every pump it
 * added.
 */
#include "platform/events/EventLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::EventLoop;

TEST(EventLoopTest, PumpsRunInOrderAndOnesAddedWhileRunningWaitForTheNextRound) {
    std::vector<std::string> calls;
    int late = 0;
    const int a = EventLoop::addPump([&] { calls.push_back("a"); });
    const int b = EventLoop::addPump([&] {
        calls.push_back("b");
        // late stays 0 until the first round adds it, so b adds only once; the new pump doesn't
        // run in the round that added it.
        if (late == 0) late = EventLoop::addPump([&] { calls.push_back("late"); });
    });
    EventLoop::runPumps();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    EventLoop::removePump(a);
    EventLoop::runPumps();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
    EventLoop::removePump(b);
    EventLoop::removePump(late);
    calls.clear();
    EventLoop::runPumps();
    EXPECT_TRUE(calls.empty());
}

TEST(EventLoopTest, PumpMayRemoveItselfWhileRunning) {
    int calls = 0;
    int self = 0;
    self = EventLoop::addPump([&] {
        ++calls;
        EventLoop::removePump(self);
    });
    EventLoop::runPumps();
    EventLoop::runPumps();
    EXPECT_EQ(calls, 1);
}
