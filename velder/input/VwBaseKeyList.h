#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

class VwKeyManager;

// Answers whether keys are in one state: each named property of a subclass asks its manager.
class VwBaseKeyList : public runtime::Object {
public:
    RUNTIME_CLASS(VwBaseKeyList)

    VwBaseKeyList(int32_t status = 0, VwKeyManager* keyManager = nullptr) : status(status), keyManager(keyManager) {}

    int32_t status;
    VwKeyManager* keyManager;  // the manager owns its lists

    bool check(int32_t code) const;
    // Whether any key of the manager is in this list's state.
    bool get_ANY() const;
};

}  // namespace velder
