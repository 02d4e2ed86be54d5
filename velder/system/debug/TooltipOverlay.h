#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class MouseEvent;
class Point;
class TextField;
}  // namespace platform

namespace velder {

// One tooltip: a dark box with a shadow strip and a word-wrapped text, shown 10 pixels right of and
// below the pointer while the pointer is over its owner, kept on the stage.
class TooltipOverlay : public platform::Sprite {
public:
    RUNTIME_CLASS(TooltipOverlay)

    static constexpr uint32_t BG_COLOR = 0xFF3A3A3A;
    static constexpr double TEXT_ALPHA = 0.8;
    static constexpr int32_t MARGIN_X = 10;
    static constexpr double MARGIN_Y = 10;

    // A width or height of 0 or less fits the box to the text on that axis.
    explicit TooltipOverlay(runtime::Ref<platform::Sprite> target = nullptr, std::string text = "", double width = 0,
                            double height = 0);
    void init() override;

    runtime::Ref<platform::Sprite> owner;
    runtime::Ref<platform::Point> maxSize;

    void destroy();
    void resize(double width, double height);
    void reposition(double x, double y);
    void setVisible(bool value);
    void toggleVisible() { setVisible(!get_visible()); }
    void putOnTop();
    void update() {}

private:
    void updateSize();
    void ensureOnScreen();
    void handleMouseEvents(platform::MouseEvent& event);

    int32_t _width = 0;
    int32_t _height = 0;
    runtime::Ref<platform::Bitmap> _background;
    runtime::Ref<platform::Bitmap> _shadow;
    runtime::Ref<platform::TextField> _text;
    std::string initialText_;
};

}  // namespace velder
