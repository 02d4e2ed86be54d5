/*
 * Defines the debugger service's two setters and its two factory methods, and registers the class
 * with the runtime. Both factories ignore every argument and return null. The registration exposes
 * the settings, both signals, both properties and each method to scripts.
 */
#include "velder/system/frontEnds/DebuggerFrontEnd.h"

#include "platform/display/BitmapData.h"
#include "velder/system/debug/VwDebuggerLayout.h"
#include "velder/system/debug/Window.h"
#include "velder/system/debug/watch/TrackerProfile.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwHorizontalAlign.h"

namespace velder {

using runtime::Ref;

bool DebuggerFrontEnd::set_drawDebug(bool value) {
    // The setter is the only writer of drawDebug_, and no listener of drawDebugChanged hears of
    // the change.
    if (drawDebug_ != value) drawDebug_ = value;
    return value;
}

bool DebuggerFrontEnd::set_visible(bool value) {
    if (visible_ != value) visible_ = value;
    return value;
}

// The icon pointer, handler and flags are all dropped, so nothing here keeps the handler alive.
Ref<VwSystemButton> DebuggerFrontEnd::addButton(const Ref<VwHorizontalAlign>&, platform::BitmapData*,
                                                runtime::Function<void()>, bool, bool) {
    return nullptr;
}

Ref<Window> DebuggerFrontEnd::track(const runtime::Dynamic&, const std::string&) { return nullptr; }

RUNTIME_DEFINE_CLASS(DebuggerFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.DebuggerFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(precision))
        .field(RT(toggleKeys))
        .property(RT_PROP(drawDebug))
        .field(RT(drawDebugChanged))
        .field(RT(visibilityChanged))
        .property(RT_PROP(visible))
        .method(RT(setLayout))
        .method(RT(resetLayout))
        .method(RT(addButton))
        .method(RT(track))
        .method(RT(addTrackerProfile))
        .method(RT(removeButton), {{}, true});
}

}  // namespace velder
