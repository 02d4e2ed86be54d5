/*
 * Six layout values in NAMES order; each accessor returns the shared value at its index, so
 * STANDARD() is values()[0] and RIGHT() is values()[5]. The constructor is private and reachable
 * only from the enum base.
 */
#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// The arrangements of the debugger's windows.
class VwDebuggerLayout : public VwEnumOf<VwDebuggerLayout> {
public:
    RUNTIME_CLASS(VwDebuggerLayout)

    static constexpr const char* NAMES[] = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
    static const runtime::Ref<VwDebuggerLayout>& STANDARD() { return values()[0]; }
    static const runtime::Ref<VwDebuggerLayout>& MICRO() { return values()[1]; }
    static const runtime::Ref<VwDebuggerLayout>& BIG() { return values()[2]; }
    static const runtime::Ref<VwDebuggerLayout>& TOP() { return values()[3]; }
    static const runtime::Ref<VwDebuggerLayout>& LEFT() { return values()[4]; }
    static const runtime::Ref<VwDebuggerLayout>& RIGHT() { return values()[5]; }

private:
    friend VwEnumOf<VwDebuggerLayout>;
    VwDebuggerLayout(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
