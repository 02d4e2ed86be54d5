#include "platform/media/SoundLoaderContext.h"

namespace platform {

RUNTIME_DEFINE_CLASS(SoundLoaderContext) {
    return runtime::ClassBuilder<SoundLoaderContext>("platform.media.SoundLoaderContext",
                                                     &runtime::Object::staticClass())
        .constructor<double, bool>({1000.0, false})
        .field("bufferTime", &SoundLoaderContext::bufferTime)
        .field("checkPolicyFile", &SoundLoaderContext::checkPolicyFile);
}

}  // namespace platform
