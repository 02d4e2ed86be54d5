#include "platform/display/InteractiveObject.h"

namespace platform {

RUNTIME_DEFINE_CLASS(InteractiveObject) {
    return runtime::ClassBuilder<InteractiveObject>("platform.display.InteractiveObject", &DisplayObject::staticClass())
        .field("mouseEnabled", &InteractiveObject::mouseEnabled);
}

}  // namespace platform
