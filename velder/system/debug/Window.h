#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Sprite.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwColor.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
class Point;
class Rectangle;
class TextField;
}  // namespace platform

namespace velder {

// A debugger window: a 15-pixel header with title and icon, a translucent body, a 2-pixel shadow
// under it, an optional resize handle and close button. It drags by its header, resizes by its
// handle, stays inside its bounds, and a window that cannot be closed keeps whether it is shown in
// the save slot's "windowSettings" at its index. It takes the pointer once it is on a stage.
class Window : public platform::Sprite {
public:
    RUNTIME_CLASS(Window)

    static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr int32_t HEADER_HEIGHT = 15;
    // Non-closable windows made so far: the next one's index.
    static inline int32_t WINDOW_AMOUNT = 0;

    explicit Window(const std::string& title = "", platform::BitmapData* icon = nullptr, double width = 0,
                    double height = 0, bool resizable = true, runtime::Ref<platform::Rectangle> bounds = nullptr,
                    bool closable = false);
    ~Window() override;

    runtime::Ref<platform::Point> minSize;
    runtime::Ref<platform::Point> maxSize;
    // Mirrors the hidden state as its toggled state; set by the window's owner.
    runtime::Ref<VwSystemButton> toggleButton;

    virtual void destroy();
    void resize(double width, double height);
    void reposition(double x, double y);
    void updateBounds(runtime::Ref<platform::Rectangle> bounds);
    void setVisible(bool value);
    virtual void toggleVisible();
    void putOnTop();
    virtual void update() {}
    void close();

    // The parts, the saved visibility and the enter-frame listener, once the window is counted;
    // a subclass's init runs this first.
    void init() override;

protected:
    void loadSaveData();
    void initSaveData();
    // Attaches the pointer listeners at the first frame on a stage.
    void onEnterFrame(platform::Event&);
    void onMouseMove(platform::MouseEvent&);
    void onMouseDown(platform::MouseEvent&);
    void onMouseUp(platform::MouseEvent&);
    void bound();
    void updateSize();

    int32_t _width = 0;
    int32_t _height = 0;
    runtime::Ref<platform::Rectangle> _bounds;
    runtime::Ref<platform::Bitmap> _background;
    runtime::Ref<platform::Bitmap> _header;
    runtime::Ref<platform::Bitmap> _shadow;
    runtime::Ref<platform::TextField> _title;
    runtime::Ref<platform::Bitmap> _handle;
    runtime::Ref<VwSystemButton> _closeButton;
    bool _overHeader = false;
    bool _overHandle = false;
    runtime::Ref<platform::Point> _drag;
    bool _dragging = false;
    bool _resizing = false;
    bool _resizable = false;
    bool _closable = false;
    int32_t _id = 0;

private:
    std::string title_;
    runtime::Ref<platform::BitmapData> icon_;
};

}  // namespace velder
