#pragma once
#include <cstdint>

#include "platform/display/Sprite.h"
#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "velder/input/IVwInputManager.h"
#include "velder/input/MouseRecord.h"
#include "velder/input/mouse/VwPointer.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class EventDispatcher;
}  // namespace platform

namespace velder {

class VwMouseButton;

// The mouse behind VwG.mouse: the pointer's positions, refreshed at the start of each update,
// three buttons, the wheel for one update, and the cursor, drawn in `cursorContainer` (which
// follows the pointer) or the system's. A destroyed mouse ignores events and calls.
class VwMouse : public VwPointer, public IVwInputManager {
public:
    RUNTIME_CLASS(VwMouse)

    explicit VwMouse(runtime::Ref<platform::Sprite> cursorContainer = nullptr);
    ~VwMouse() override;

    bool enabled = true;
    int32_t wheel = 0;  // the latest wheel event's delta, for one update
    runtime::Ref<platform::Sprite> cursorContainer;

    bool visible() const { return visible_; }
    bool set_visible(bool value);
    bool useSystemCursor() const { return useSystemCursor_; }
    bool set_useSystemCursor(bool value);

    bool get_pressed() const;
    bool get_justPressed() const;
    bool get_justReleased() const;
    int32_t get_justPressedTimeInTicks() const;
    bool get_pressedRight() const;
    bool get_justPressedRight() const;
    bool get_justReleasedRight() const;
    int32_t get_justPressedTimeInTicksRight() const;
    bool get_pressedMiddle() const;
    bool get_justPressedMiddle() const;
    bool get_justReleasedMiddle() const;
    int32_t get_justPressedTimeInTicksMiddle() const;

    void destroy() override;
    void reset() override;
    void update() override;
    void onFocus() override;
    void onFocusLost() override;

    // A new drawn cursor from a bitmap (shown as it is), an asset id or, when absent, the
    // built-in image; its top-left corner sits at the offsets from the pointer.
    void load(const runtime::Dynamic& graphic = {}, double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0);
    // As load, from a class whose instance is a Bitmap or a BitmapData; any other gives the built-in cursor.
    void loadClass(const runtime::ClassInfo* graphicClass, double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0);
    // Drops the drawn cursor, or goes back to the built-in one while the cursor is shown.
    void unload();
    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();

    void onMouseLeave(const runtime::Dynamic& event = {});
    void onMouseWheel(int32_t delta);
    void onGameStart();

    // The game-screen position, left button and wheel; null when nothing changed since the last record.
    runtime::Ref<MouseRecord> record();
    void playback(const runtime::Ref<MouseRecord>& record);

    // Whether onGameStart has run: a mouse that replaces this one shows its cursor at once.
    bool gameStarted() const { return _gameStarted; }

protected:
    bool visible_ = true;
    bool useSystemCursor_ = false;

private:
    // VwMouseButton::getByID reaches the buttons.
    friend class VwMouseButton;

    void listen(bool on);
    void placeCursor(runtime::Ref<platform::Bitmap> cursor, double scale, int32_t xOffset, int32_t yOffset);
    bool buttonState(const runtime::Ref<VwMouseButton>& button, int32_t state) const;

    runtime::Ref<VwMouseButton> _leftButton;
    runtime::Ref<VwMouseButton> _middleButton;
    runtime::Ref<VwMouseButton> _rightButton;
    runtime::Ref<platform::Bitmap> _cursor;
    runtime::Ref<platform::BitmapData> _cursorBitmapData;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    int32_t _lastX = 0;
    int32_t _lastY = 0;
    int32_t _lastWheel = 0;
    int32_t _lastLeftButtonState = 0;
    runtime::Ref<platform::EventDispatcher> _stage;
    bool _gameStarted = false;
};

}  // namespace velder
