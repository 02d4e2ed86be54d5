/*
 * Registers the signal interface by name, as a kind of IVwDestroyable.
 */
#include "velder/util/IVwSignal.h"

namespace velder {

RUNTIME_DEFINE_CLASS(IVwSignal) {
    return runtime::ClassBuilder<Self>("velder.util.IVwSignal", &IVwDestroyable::staticClass());
}

}  // namespace velder
