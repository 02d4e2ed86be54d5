#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/ClassInfo.h"

namespace velder::test {

// The internal members of engine classes (named with a leading underscore) are not public;
// tests reach them as any access by name does, through the names their classes register.
// Reads and writes are plain: stored values, no getters or setters run. A name the class
// does not store throws, so a misspelt name cannot pass as a null value.

inline runtime::Object* objectOf(runtime::Object* object) { return object; }
template <class U>
runtime::Object* objectOf(const runtime::Ref<U>& object) {
    return object.get();
}

inline runtime::Object& storing(runtime::Object* object, std::string_view name) {
    if (object)
        for (const runtime::ClassInfo* c = &object->classInfo(); c; c = c->base())
            if (const auto* member = c->findOwn(name); member && member->stored) return *object;
    throw std::logic_error("no stored member " + std::string(name));
}

template <class T, class O>
T internal(const O& object, std::string_view name) {
    return runtime::Convert<T>::from(runtime::getFieldByName(&storing(objectOf(object), name), name));
}

template <class T, class O>
void setInternal(const O& object, std::string_view name, const T& value) {
    runtime::setFieldByName(&storing(objectOf(object), name), name, runtime::toDynamic(value));
}

inline const runtime::ClassInfo& storingStatic(const runtime::ClassInfo& info, std::string_view name) {
    if (!info.findStatic(name)) throw std::logic_error("no static " + std::string(name));
    return info;
}

template <class T>
T internalStatic(const runtime::ClassInfo& info, std::string_view name) {
    return runtime::Convert<T>::from(storingStatic(info, name).readStatic(name));
}

template <class T>
void setInternalStatic(const runtime::ClassInfo& info, std::string_view name, const T& value) {
    storingStatic(info, name).writeStatic(name, runtime::toDynamic(value));
}

}  // namespace velder::test
