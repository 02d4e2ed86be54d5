/*
 * Exposes the three button ids to the runtime as read-only static fields.
 */
#include "velder/input/mouse/VwMouseButtonID.h"

namespace velder {

namespace {
// Namespace copies give the fields an address, and the casts to const keep them read-only.
int32_t left = VwMouseButtonID::LEFT;
int32_t middle = VwMouseButtonID::MIDDLE;
int32_t right = VwMouseButtonID::RIGHT;
}  // namespace

RUNTIME_DEFINE_CLASS(VwMouseButtonID) {
    return runtime::ClassBuilder<Self>("velder.input.mouse.VwMouseButtonID", &runtime::Object::staticClass())
        .staticField("LEFT", static_cast<const int32_t*>(&left))
        .staticField("MIDDLE", static_cast<const int32_t*>(&middle))
        .staticField("RIGHT", static_cast<const int32_t*>(&right));
}

}  // namespace velder
