#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// Outcome of a save slot's write: written, answered without being written, or failed.
class VwSaveStatus : public VwEnumOf<VwSaveStatus> {
public:
    RUNTIME_CLASS(VwSaveStatus)

    static constexpr const char* NAMES[] = {"SUCCESS", "PENDING", "ERROR"};
    static const runtime::Ref<VwSaveStatus>& SUCCESS() { return values()[0]; }
    static const runtime::Ref<VwSaveStatus>& PENDING() { return values()[1]; }
    static const runtime::Ref<VwSaveStatus>& ERROR() { return values()[2]; }

private:
    friend VwEnumOf<VwSaveStatus>;
    VwSaveStatus(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
