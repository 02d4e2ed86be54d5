/*
 * Registers Tracker by name, with defaults for the first five of its seven constructor arguments:
 * empty, empty, 0, 0 and true.
 */
#include "velder/system/debug/watch/Tracker.h"

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace velder {

RUNTIME_DEFINE_CLASS(Tracker) {
    return runtime::ClassBuilder<Self>("velder.system.debug.watch.Tracker", &Watch::staticClass())
        .constructor<std::string, platform::BitmapData*, double, double, bool, runtime::Ref<platform::Rectangle>, bool>(
            {{}, {}, 0.0, 0.0, true});
}

}  // namespace velder
