#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// Who made a pad's driver; a mapping has a field of this type that nothing sets or reads.
class Manufacturer : public VwEnumOf<Manufacturer> {
public:
    RUNTIME_CLASS(Manufacturer)

    static constexpr const char* NAMES[] = {"GooglePepper", "AdobeWindows", "Unknown"};
    static const runtime::Ref<Manufacturer>& GooglePepper() { return values()[0]; }
    static const runtime::Ref<Manufacturer>& AdobeWindows() { return values()[1]; }
    static const runtime::Ref<Manufacturer>& Unknown() { return values()[2]; }

private:
    friend VwEnumOf<Manufacturer>;
    Manufacturer(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
