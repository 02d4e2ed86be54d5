#pragma once
#include "platform/display/Sprite.h"
#include "runtime/Function.h"
#include "velder/util/IVwDestroyable.h"

namespace platform {
class Bitmap;
class BitmapData;
class MouseEvent;
}  // namespace platform

namespace velder {

// The debugger's icon button: it takes the platform's mouse events on itself and shows its state
// through its alpha (0.3 toggled, 1.0 untoggled in toggle mode; 0.2 less while hovered).
class VwSystemButton : public platform::Sprite, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwSystemButton)

    explicit VwSystemButton(platform::BitmapData* icon = nullptr, runtime::Function<void()> upHandler = nullptr,
                            bool toggleMode = false);

    runtime::Function<void()> upHandler;
    bool enabled = true;
    bool toggleMode = false;

    bool toggled() const { return toggled_; }
    bool set_toggled(bool value);

    // The icon and the listeners, once the button is counted.
    void init() override;
    void changeIcon(platform::BitmapData* icon);
    // Stops reacting to the mouse; the icon stays in the display list.
    void destroy() override;

private:
    void onMouseUp(platform::MouseEvent&);
    void onMouseDown(platform::MouseEvent&);
    void onMouseOver(platform::MouseEvent&);
    void onMouseOut(platform::MouseEvent&);

    runtime::Ref<platform::BitmapData> initialIcon_;
    bool toggled_ = false;
    runtime::Ref<platform::Bitmap> _icon;
    bool _mouseDown = false;
};

}  // namespace velder
