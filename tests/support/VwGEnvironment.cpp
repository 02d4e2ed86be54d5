#include <gtest/gtest.h>

#include "velder/VwG.h"

namespace {

// VwG's services exist for every test, as a game's start makes them, and are released before the
// program ends.
class VwGEnvironment : public ::testing::Environment {
public:
    void SetUp() override { velder::VwG::initServices(); }
    void TearDown() override { velder::VwG::shutdown(); }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new VwGEnvironment);

}  // namespace
