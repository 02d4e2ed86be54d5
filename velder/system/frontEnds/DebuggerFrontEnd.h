#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/system/debug/Window.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwTypedSignal.h"

namespace platform {
class BitmapData;
}

namespace velder {

class TrackerProfile;
class VwDebuggerLayout;
class VwHorizontalAlign;

// The debugger service: it keeps its settings and opens no window.
class DebuggerFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(DebuggerFrontEnd)

    int32_t precision = 3;
    std::vector<int32_t> toggleKeys{113, 192, 220};  // F2, GRAVEACCENT, BACKSLASH
    VwTypedSignal<void()> drawDebugChanged;
    VwTypedSignal<void()> visibilityChanged;

    bool drawDebug() const { return drawDebug_; }
    bool visible() const { return visible_; }
    // Store the value; neither dispatches its signal here.
    bool set_drawDebug(bool value);
    bool set_visible(bool value);

    void setLayout(const runtime::Ref<VwDebuggerLayout>&) {}
    void resetLayout() {}
    // Null: no button is made.
    runtime::Ref<VwSystemButton> addButton(const runtime::Ref<VwHorizontalAlign>& alignment, platform::BitmapData* icon,
                                           runtime::Function<void()> upHandler, bool toggleMode = false,
                                           bool updateLayout = false);
    // Null: no window is made.
    runtime::Ref<Window> track(const runtime::Dynamic& object, const std::string& windowTitle = "");
    void addTrackerProfile(const runtime::Ref<TrackerProfile>&) {}
    void removeButton(const runtime::Ref<VwSystemButton>&, bool = true) {}

protected:
    bool drawDebug_ = false;
    bool visible_ = false;
};

}  // namespace velder
