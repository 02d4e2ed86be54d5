// A 200 × 150 game in a real window with an inverting post-process pass over a red square on
// black; prints "ready" once it has run a few updates with the pass.
#include <cstdio>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "runtime/Error.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/effects/postprocess/PostProcess.h"

using namespace velder;

namespace {

// Answers only for the id "invert": for any other id, exists is false and getText gives nothing.
// Main registers it under "shaders", so the pass's "shaders:invert" is meant to reach this text.
class InvertShader : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) override { return id == "invert"; }
    std::optional<std::string> getText(const std::string& id) override {
        if (id != "invert") return std::nullopt;
        // Each colour channel is subtracted from 1 and alpha is set to 1. The red square (1, 0, 0)
        // therefore comes out as (0, 1, 1), cyan, and the black field comes out white.
        return "precision mediump float; varying vec2 vTexCoord; uniform sampler2D uImage0;"
               "void main() { gl_FragColor = vec4(1.0 - texture2D(uImage0, vTexCoord).rgb, 1.0); }";
    }
};

class InvertedState : public VwState {
public:
    RUNTIME_CLASS(InvertedState)

    void create() override {
        VwG::camera->bgColor = 0xFF000000;
        auto square = runtime::make<VwSprite>(0, 0);
        square->makeGraphic(100, 75, 0xFFFF0000);
        add(square);
        // The pass is added in create, after the square, so the state's first drawn frames already
        // go through it.
        VwG::addPostProcess(runtime::make<PostProcess>("shaders:invert"));
    }
    void update(double elapsed) override {
        VwState::update(elapsed);
        // The count reaches 10 only once, so "ready" is printed a single time. It is flushed at
        // once so that a reader of the pipe sees it while the window keeps running.
        if (++updates_ == 10) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }

private:
    int updates_ = 0;
};

RUNTIME_DEFINE_CLASS(InvertedState) {
    return runtime::ClassBuilder<Self>("test.InvertedState", &VwState::staticClass()).constructor<>();
}

}  // namespace

int main() {
    return runtime::runMain([] {
        // The library is registered before Lib::create, so the shader text can be found when the
        // state's create asks for it.
        platform::Assets::registerLibrary("shaders", runtime::make<InvertShader>());
        platform::Lib::setBackend(runtime::make<platform::SdlBackend>());
        platform::Lib::create(
            [] {
                platform::Lib::current()->addChild(
                    runtime::make<VwGame>(200, 150, &InvertedState::staticClass(), 1.0, 60, 60, true));
            },
            200, 150, 60, 0x000000, 0, "PostProcess");
    });
}
