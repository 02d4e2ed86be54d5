/*
 * Registers the path follower with a no-argument constructor, active and object as fields, and its
 * step as a method that does nothing here.
 */
#include "velder/util/VwPath.h"

#include "velder/VwObject.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

void VwPath::update(double) {}

RUNTIME_DEFINE_CLASS(VwPath) {
    return runtime::ClassBuilder<VwPath>("velder.util.VwPath", &runtime::Object::staticClass())
        .constructor<>()
        .field("active", &VwPath::active)
        .field("object", &VwPath::object)
        .method("update", &VwPath::update);
}

}  // namespace velder
