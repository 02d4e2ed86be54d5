/*
 * Declares the three horizontal alignments; the shared base makes them once in NAMES order, and
 * each accessor picks its value by that position.
 */
#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// Horizontal placement of the game inside the window.
class VwHorizontalAlign : public VwEnumOf<VwHorizontalAlign> {
public:
    RUNTIME_CLASS(VwHorizontalAlign)

    static constexpr const char* NAMES[] = {"LEFT", "CENTER", "RIGHT"};
    // The indices follow NAMES, so reordering one without the other swaps the values.
    static const runtime::Ref<VwHorizontalAlign>& LEFT() { return values()[0]; }
    static const runtime::Ref<VwHorizontalAlign>& CENTER() { return values()[1]; }
    static const runtime::Ref<VwHorizontalAlign>& RIGHT() { return values()[2]; }

private:
    // Lets the base's values() reach the private constructor.
    friend VwEnumOf<VwHorizontalAlign>;
    VwHorizontalAlign(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
