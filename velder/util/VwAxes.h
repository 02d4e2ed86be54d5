#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// Which axes an operation applies to (screen centring, camera shake).
class VwAxes : public VwEnumOf<VwAxes> {
public:
    RUNTIME_CLASS(VwAxes)

    static constexpr const char* NAMES[] = {"X", "Y", "XY"};
    static const runtime::Ref<VwAxes>& X() { return values()[0]; }
    static const runtime::Ref<VwAxes>& Y() { return values()[1]; }
    static const runtime::Ref<VwAxes>& XY() { return values()[2]; }

private:
    friend VwEnumOf<VwAxes>;
    VwAxes(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
