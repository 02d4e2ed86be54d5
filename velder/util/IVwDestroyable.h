#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// Releases what an object references (its references cleared, pooled members put back,
// bitmaps disposed) so that it can be collected or reused. Implement it virtually
// (`public virtual IVwDestroyable`) so that a class reaching it along two paths has one.
// A small class that cannot spare the pointer (a point) declares it in its registration
// instead (`.implements(IVwDestroyable::staticClass())`) and registers its destroy method.
class IVwDestroyable {
public:
    virtual ~IVwDestroyable() = default;
    virtual void destroy() = 0;

    // The interface's registry entry ("velder.util.IVwDestroyable").
    RUNTIME_STATIC_CLASS(IVwDestroyable)

    // Destroys an object that implements the interface in either way; others are left alone.
    static void destroyByName(runtime::Object& object);
};

}  // namespace velder
