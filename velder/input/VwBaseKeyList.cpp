/*
 * Answers key-state questions for one status by asking the owning VwKeyManager; without a manager
 * every answer is false.
 */
#include "velder/input/VwBaseKeyList.h"

#include "velder/input/VwKeyManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

bool VwBaseKeyList::check(int32_t code) const { return keyManager && keyManager->checkStatus(code, status); }

bool VwBaseKeyList::get_ANY() const {
    if (!keyManager) return false;
    // Keys are scanned in the order addKey added them, and the scan stops at the first key found
    // in this list's status.
    for (const auto& input : keyManager->_keyListArray)
        if (input && keyManager->checkStatus(input->ID, status)) return true;
    return false;
}

RUNTIME_DEFINE_CLASS(VwBaseKeyList) {
    return runtime::ClassBuilder<Self>("velder.input.VwBaseKeyList", &runtime::Object::staticClass())
        .constructor<int32_t, VwKeyManager*>()
        .field(RT(status))
        .field(RT(keyManager))
        .accessors(RT_GETTER(ANY))
        .method(RT(check));
}

}  // namespace velder
