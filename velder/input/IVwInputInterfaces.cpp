#include "velder/input/IVwInput.h"
#include "velder/input/IVwInputManager.h"

namespace velder {

// Interfaces are registered by name only: they have no members to reach by name.
RUNTIME_DEFINE_CLASS(IVwInput) {
    return runtime::ClassBuilder<Self>("velder.input.IVwInput", &runtime::Object::staticClass());
}

RUNTIME_DEFINE_CLASS(IVwInputManager) {
    return runtime::ClassBuilder<Self>("velder.input.IVwInputManager", &runtime::Object::staticClass());
}

}  // namespace velder
