#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/DrawList.h"

namespace {

// A run that sets VELDER_RENDER_THREADS splits every drawing into bands, however small, so that the pixel
// tests, run at 1 and at 8 threads, meet band edges on their small pictures.
class RenderBands : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("VELDER_RENDER_THREADS")) platform::render::DrawList::setBandEverything(true);
    }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new RenderBands);

}  // namespace
