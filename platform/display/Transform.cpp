/*
 * Lets a display object's matrix and colour transform be read and written as runtime objects. Each
 * getter builds a fresh object from the display object's current value, and each setter copies the
 * given value into the display object.
 */
#include "platform/display/Transform.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Transform::Transform(DisplayObject* object) : object_(object) {}
Transform::~Transform() = default;

runtime::Ref<ColorTransform> Transform::get_colorTransform() const {
    return runtime::make<ColorTransform>(object_->colorTransform());
}

void Transform::set_colorTransform(const runtime::Ref<ColorTransform>& ct) {
    // A null colour transform resets the object to a default ColorTransform, and set_matrix treats
    // a null matrix the same way with Matrix().
    object_->set_colorTransform(ct ? *ct : ColorTransform());
}

runtime::Ref<Matrix> Transform::get_matrix() const { return runtime::make<Matrix>(object_->get_matrix()); }

void Transform::set_matrix(const runtime::Ref<Matrix>& m) { object_->set_matrix(m ? *m : Matrix()); }

runtime::Ref<Matrix> Transform::get_concatenatedMatrix() const {
    return runtime::make<Matrix>(object_->concatenatedMatrix());
}

RUNTIME_DEFINE_CLASS(Transform) {
    return runtime::ClassBuilder<Self>("platform.geom.Transform", &runtime::Object::staticClass())
        .accessors(RT_ACCESSORS(colorTransform))
        .accessors(RT_ACCESSORS(matrix))
        .accessors(RT_GETTER(concatenatedMatrix));
}

}  // namespace platform
