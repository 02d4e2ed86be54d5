#include "velder/util/VwPath.h"

#include "velder/VwObject.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

void VwPath::update(double) {}

RUNTIME_DEFINE_CLASS(VwPath) {
    return runtime::ClassBuilder<Self>("velder.util.VwPath", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(active))
        .field(RT(object))
        .method(RT(update));
}

}  // namespace velder
