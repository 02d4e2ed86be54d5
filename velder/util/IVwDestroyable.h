#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// Releases what an object references (its references cleared, pooled members put back,
// bitmaps disposed) so that it can be collected or reused. Implement it virtually
// (`public virtual IVwDestroyable`) so that a class reaching it along two paths has one.
class IVwDestroyable {
public:
    virtual ~IVwDestroyable() = default;
    virtual void destroy() = 0;

    // The interface's registry entry ("velder.util.IVwDestroyable").
    RUNTIME_STATIC_CLASS(IVwDestroyable)
};

}  // namespace velder
