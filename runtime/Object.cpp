/*
 * Registers Object's class record during static initialisation. Name-based field access and the
 * default string form go through classInfo(), which is virtual, so each subclass's own record
 * answers.
 */
#include "Object.h"

#include "ClassInfo.h"

namespace runtime {

const ClassInfo& Object::staticClass() {
    static const ClassInfo info = ClassBuilder<Object>("Object", nullptr);
    return info;
}
static const ClassRegistrar registrarObject(&Object::staticClass);

const ClassInfo& Object::classInfo() const { return staticClass(); }

std::string Object::toString() const { return classInfo().name(); }

Dynamic Object::readField(std::string_view name, FieldAccess access) { return classInfo().read(*this, name, access); }

Dynamic Object::writeField(std::string_view name, const Dynamic& value, FieldAccess access) {
    return classInfo().write(*this, name, value, access);
}

void Object::listFields(std::vector<std::string>& names) const { classInfo().list(names); }

}  // namespace runtime
