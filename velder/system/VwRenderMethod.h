#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// How the engine renders: through batched tiles (always, here) or by blitting.
class VwRenderMethod : public VwEnumOf<VwRenderMethod> {
public:
    RUNTIME_CLASS(VwRenderMethod)

    static constexpr const char* NAMES[] = {"DRAW_TILES", "BLITTING"};
    static const runtime::Ref<VwRenderMethod>& DRAW_TILES() { return values()[0]; }
    static const runtime::Ref<VwRenderMethod>& BLITTING() { return values()[1]; }

private:
    friend VwEnumOf<VwRenderMethod>;
    VwRenderMethod(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
