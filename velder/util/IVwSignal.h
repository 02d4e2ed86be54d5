#pragma once
#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

// A signal seen without its argument list: listeners and arguments as dynamic values.
// Engine code uses the typed operations of VwSignal and VwTypedSignal instead.
class IVwSignal : public virtual IVwDestroyable {
public:
    // The signal's dispatch as a function value.
    virtual runtime::Dynamic get_dispatchValue() = 0;
    virtual void addValue(const runtime::Dynamic& listener) = 0;
    virtual void addOnceValue(const runtime::Dynamic& listener) = 0;
    virtual void removeValue(const runtime::Dynamic& listener) = 0;
    virtual void removeAll() = 0;
    virtual bool hasValue(const runtime::Dynamic& listener) const = 0;

    RUNTIME_STATIC_CLASS(IVwSignal)
};

}  // namespace velder
