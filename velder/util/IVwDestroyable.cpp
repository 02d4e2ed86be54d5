#include "velder/util/IVwDestroyable.h"

#include "velder/util/IVwPool.h"
#include "velder/util/IVwPooled.h"

namespace velder {

namespace {

// Runs the registered method of a class that declares the interface in its registration.
template <class Interface>
void callDeclared(runtime::Object& object, const char* method) {
    if (runtime::instanceOf(&object, Interface::staticClass()))
        object.readField(method, runtime::FieldAccess::PLAIN).asFunction()({});
}

}  // namespace

void IVwDestroyable::destroyByName(runtime::Object& object) {
    if (auto* destroyable = dynamic_cast<IVwDestroyable*>(&object))
        destroyable->destroy();
    else
        callDeclared<IVwDestroyable>(object, "destroy");
}

void IVwPooled::putByName(runtime::Object& object) {
    if (auto* pooled = dynamic_cast<IVwPooled*>(&object))
        pooled->put();
    else
        callDeclared<IVwPooled>(object, "put");
}

// Interfaces are registered by name only: they have no members to reach by name.
RUNTIME_DEFINE_CLASS(IVwDestroyable) {
    return runtime::ClassBuilder<Self>("velder.util.IVwDestroyable", &runtime::Object::staticClass());
}

RUNTIME_DEFINE_CLASS(IVwPooled) {
    return runtime::ClassBuilder<Self>("velder.util.IVwPooled", &IVwDestroyable::staticClass());
}

RUNTIME_DEFINE_CLASS(IVwPool) {
    return runtime::ClassBuilder<Self>("velder.util.IVwPool", &runtime::Object::staticClass());
}

}  // namespace velder
