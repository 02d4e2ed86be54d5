#include "velder/util/IVwDestroyable.h"

#include "velder/util/IVwPool.h"
#include "velder/util/IVwPooled.h"

namespace velder {

// Interfaces are registered by name only: they have no members to reach by name.
RUNTIME_DEFINE_CLASS(IVwDestroyable) {
    return runtime::ClassBuilder<Self>("velder.util.IVwDestroyable", &runtime::Object::staticClass());
}

RUNTIME_DEFINE_CLASS(IVwPooled) {
    return runtime::ClassBuilder<Self>("velder.util.IVwPooled", &runtime::Object::staticClass());
}

RUNTIME_DEFINE_CLASS(IVwPool) {
    return runtime::ClassBuilder<Self>("velder.util.IVwPool", &runtime::Object::staticClass());
}

}  // namespace velder
