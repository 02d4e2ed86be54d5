/*
 * Registers InteractiveObject with the runtime under DisplayObject and exposes mouseEnabled as a
 * dynamic field.
 */
#include "platform/display/InteractiveObject.h"

namespace platform {

RUNTIME_DEFINE_CLASS(InteractiveObject) {
    return runtime::ClassBuilder<Self>("platform.display.InteractiveObject", &DisplayObject::staticClass())
        .field(RT(mouseEnabled));
}

}  // namespace platform
