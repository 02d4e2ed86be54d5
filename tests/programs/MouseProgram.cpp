// A 200 × 150 game in a real, resizable window whose state prints what VwG.mouse shows each update:
// the pointer when it moves, the buttons' just pressed and just released, the wheel and the swipes.
#include <SDL.h>

#include <cstdio>

#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Sprite.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/input/mouse/VwSwipe.h"

using namespace velder;

namespace {

class PrintingState : public VwState {
public:
    RUNTIME_CLASS(PrintingState)

    void update(double elapsed) override {
        VwState::update(elapsed);
        const auto& m = VwG::mouse();
        if (m->screenX != lastX_ || m->screenY != lastY_) {
            lastX_ = m->screenX;
            lastY_ = m->screenY;
            std::printf("pos %d %d\n", lastX_, lastY_);
        }
        const struct {
            const char* name;
            bool justPressed, justReleased;
        } buttons[] = {{"L", m->get_justPressed(), m->get_justReleased()},
                       {"M", m->get_justPressedMiddle(), m->get_justReleasedMiddle()},
                       {"R", m->get_justPressedRight(), m->get_justReleasedRight()}};
        for (const auto& b : buttons) {
            if (b.justPressed) std::printf("down %s\n", b.name);
            if (b.justReleased) std::printf("up %s\n", b.name);
        }
        if (m->wheel != 0) std::printf("wheel %d\n", m->wheel);
        for (const auto& swipe : VwG::swipes) std::printf("swipe %d\n", swipe->ID);
        std::fflush(stdout);
    }

private:
    int32_t lastX_ = -1, lastY_ = -1;
};

RUNTIME_DEFINE_CLASS(PrintingState) {
    return runtime::ClassBuilder<Self>("test.PrintingState", &VwState::staticClass()).constructor<>();
}

}  // namespace

int main() {
    return runtime::runMain([] {
        // Leaving the window with a button held is the test; SDL would otherwise keep the pointer.
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        platform::Lib::setBackend(runtime::make<platform::SdlBackend>());
        platform::Lib::create(
            [] {
                platform::Lib::current()->addChild(
                    runtime::make<VwGame>(200, 150, &PrintingState::staticClass(), 1.0, 60, 60, true));
            },
            200, 150, 60, 0x000000, platform::Lib::RESIZABLE, "Mouse");
    });
}
