/*
 * Registers Uniform with the runtime, with an (id, value) constructor and both fields.
 */
#include "velder/effects/postprocess/Uniform.h"

namespace velder {

RUNTIME_DEFINE_CLASS(Uniform) {
    return runtime::ClassBuilder<Self>("velder.effects.postprocess._PostProcess.Uniform", nullptr)
        .constructor<int32_t, double>()
        .field(RT(id))
        .field(RT(value));
}

}  // namespace velder
