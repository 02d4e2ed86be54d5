// A game in a real window whose state misuses the engine at its first update, with nothing to
// catch the error: the program reports it (a line on stderr and a message box) and ends with -1.
#include <cmath>

#include "platform/Lib.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/math/VwRect.h"

using namespace velder;

class MisusingState : public VwState {
public:
    RUNTIME_CLASS(MisusingState)

    void update(double elapsed) override {
        VwState::update(elapsed);
        VwG::worldBounds->set(NAN, 0, 10, 10);
        VwG::overlap();  // raises: bounds that are not numbers hold no object
    }
};

RUNTIME_DEFINE_CLASS(MisusingState) {
    return runtime::ClassBuilder<Self>("MisusingState", &VwState::staticClass()).constructor<>();
}

int main() {
    return runtime::runMain([] {
        platform::Lib::create(
            [] {
                platform::Lib::current()->addChild(
                    runtime::make<VwGame>(64, 48, &MisusingState::staticClass(), 1, 60, 60, true));
            },
            64, 48, 60, 0, 0, "Misuse");
    });
}
