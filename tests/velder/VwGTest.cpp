#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"

using velder::VwG;

namespace {

struct PlainValues {
    double timeScale;
    double maxElapsed;
    bool autoPause;
    bool fixedTimestep;
    int32_t worldDivisions;
};

PlainValues plainValues() {
    return {VwG::timeScale, VwG::maxElapsed, VwG::autoPause, VwG::fixedTimestep, VwG::worldDivisions};
}

// Read while the program loads, before the tests' environment makes VwG's services: what a game's
// own start-up code reads before any game exists.
const PlainValues atLoad = plainValues();

void expectStartValues(const PlainValues& v) {
    EXPECT_EQ(v.timeScale, 1);
    EXPECT_EQ(v.maxElapsed, 0.1);
    EXPECT_TRUE(v.autoPause);
    EXPECT_TRUE(v.fixedTimestep);
    EXPECT_EQ(v.worldDivisions, 6);
}

}  // namespace

TEST(VwG, PlainValuesHoldTheirStartValuesBeforeAnyGameExists) {
    SCOPED_TRACE("at load");
    expectStartValues(atLoad);
}

TEST(VwG, ReleasingTheServicesPutsThePlainValuesBack) {
    velder::test::FreshVwG fresh;
    VwG::timeScale = 0.5;
    VwG::maxElapsed = 1;
    VwG::autoPause = VwG::fixedTimestep = false;
    VwG::worldDivisions = 2;
    VwG::shutdown();
    SCOPED_TRACE("after shutdown");
    expectStartValues(plainValues());
}
