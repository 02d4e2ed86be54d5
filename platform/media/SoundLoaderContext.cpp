/*
 * Registers SoundLoaderContext with the runtime under its qualified name, with its constructor and
 * both fields.
 */
#include "platform/media/SoundLoaderContext.h"

namespace platform {

RUNTIME_DEFINE_CLASS(SoundLoaderContext) {
    return runtime::ClassBuilder<Self>("platform.media.SoundLoaderContext", &runtime::Object::staticClass())
        .constructor<double, bool>({1000.0})
        .field(RT(bufferTime))
        .field(RT(checkPolicyFile));
}

}  // namespace platform
