/*
 * Declares a three-valued alignment enum whose accessors return values() entries 0 to 2, the
 * positions of their names in NAMES.
 */
#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// Vertical placement of the game inside the window.
class VwVerticalAlign : public VwEnumOf<VwVerticalAlign> {
public:
    RUNTIME_CLASS(VwVerticalAlign)

    static constexpr const char* NAMES[] = {"TOP", "CENTER", "BOTTOM"};
    static const runtime::Ref<VwVerticalAlign>& TOP() { return values()[0]; }
    static const runtime::Ref<VwVerticalAlign>& CENTER() { return values()[1]; }
    static const runtime::Ref<VwVerticalAlign>& BOTTOM() { return values()[2]; }

private:
    friend VwEnumOf<VwVerticalAlign>;
    // Private, so only the befriended VwEnumOf base can build instances.
    VwVerticalAlign(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
