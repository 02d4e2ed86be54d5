#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "tests/support/FreshVwG.h"
#include "velder/tweens/VwTweenManager.h"

namespace velder::test {

// A tween manager of the test's own, standing in for the global one, stepped by hand.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { VwTween::globalManager = manager; }
    ~TweenFixture() override { manager->clear(); }

    // A callback that appends `name` to the log.
    runtime::Dynamic logs(const std::string& name) {
        return runtime::toDynamic(VwTweenCallback([this, name](VwTween*) { log.push_back(name); }));
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : log) n += entry == name;
        return n;
    }
    size_t listed() {
        size_t n = 0;
        manager->forEach([&n](VwTween*) { ++n; });
        return n;
    }

    FreshVwG fresh;
    runtime::Ref<VwTweenManager> manager = runtime::make<VwTweenManager>();
    std::vector<std::string> log;
};

}  // namespace velder::test
