#pragma once
#include "velder/input/VwBaseKeyList.h"
#include "velder/input/keyboard/VwKey.h"

namespace velder {

// One read-only property per named key: `VwG.keys.justPressed.NUMPADONE`.
class VwKeyList : public VwBaseKeyList {
public:
    RUNTIME_CLASS(VwKeyList)

    using VwBaseKeyList::VwBaseKeyList;

#define VW_KEY_GETTER(name, code) \
    bool get_##name() const { return check(VwKey::name); }
    VW_KEY_LIST_KEYS(VW_KEY_GETTER)
#undef VW_KEY_GETTER
};

}  // namespace velder
