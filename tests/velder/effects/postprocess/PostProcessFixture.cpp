/*
 * Registers SquareState with the runtime under "test.SquareState", as a VwState subclass built
 * with no arguments.
 */
#include "tests/velder/effects/postprocess/PostProcessFixture.h"

namespace velder::test {

RUNTIME_DEFINE_CLASS(SquareState) {
    return runtime::ClassBuilder<Self>("test.SquareState", &VwState::staticClass()).constructor<>();
}

}  // namespace velder::test
