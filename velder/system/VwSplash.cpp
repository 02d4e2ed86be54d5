#include "velder/system/VwSplash.h"

#include "velder/VwG.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

// The logo animation joins with the sprites and tweens; until then the splash hands over at once.
void VwSplash::create() {
    if (!nextState) return;
    if (auto next = runtime::cast<VwState>(nextState->create())) VwG::switchState(next);
}

RUNTIME_DEFINE_CLASS(VwSplash) {
    return runtime::ClassBuilder<Self>("velder.system.VwSplash", &VwState::staticClass())
        .constructor<>()
        .method(RT(create))
        .staticField(RT(nextState));
}

}  // namespace velder
