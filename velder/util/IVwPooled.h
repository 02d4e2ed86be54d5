#pragma once
#include "velder/util/IVwDestroyable.h"

namespace velder {

// An object that can go back to the pool of its class. As with IVwDestroyable, a small class
// declares it in its registration instead of deriving from it (the engine's points and
// rectangles), and registers its put method.
class IVwPooled : public virtual IVwDestroyable {
public:
    // Gives the object back to its class's pool.
    virtual void put() = 0;

    RUNTIME_STATIC_CLASS(IVwPooled)

    // Puts back an object that implements the interface in either way; others are left alone.
    static void putByName(runtime::Object& object);

protected:
    // True while the object sits among its pool's spares; kept by the object's class.
    bool _inPool = false;
};

}  // namespace velder
