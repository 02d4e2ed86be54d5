#pragma once
#include "velder/util/IVwDestroyable.h"

namespace velder {

// An object that can go back to the pool of its class.
class IVwPooled : public virtual IVwDestroyable {
public:
    // Gives the object back to its class's pool.
    virtual void put() = 0;

    RUNTIME_STATIC_CLASS(IVwPooled)

protected:
    // True while the object sits among its pool's spares; kept by the object's class.
    bool _inPool = false;
};

}  // namespace velder
