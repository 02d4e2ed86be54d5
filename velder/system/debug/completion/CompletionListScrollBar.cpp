/*
 * Draws a thin vertical bar whose handle's height and position follow the visible share of the
 * completion candidates.
 */
#include "velder/system/debug/completion/CompletionListScrollBar.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace velder {

using runtime::make;

CompletionListScrollBar::CompletionListScrollBar(int32_t x, int32_t y, int32_t width, int32_t height)
    : width_(width), height_(height) {
    set_x(x);
    set_y(y);
}

CompletionListScrollBar::~CompletionListScrollBar() = default;

void CompletionListScrollBar::init() {
    platform::Sprite::init();
    addChild(make<platform::Bitmap>(make<platform::BitmapData>(width_, height_, true, BG_COLOR)));
    // The handle bitmap is one pixel tall, so its vertical scale equals its height in pixels.
    handle = make<platform::Bitmap>(make<platform::BitmapData>(width_, 1, true, HANDLE_COLOR));
    addChild(handle);
}

void CompletionListScrollBar::updateHandle(int32_t lower, int32_t items, int32_t entries) {
    const double h = get_height();
    if (items <= 0) {
        handle->set_scaleY(h);
        handle->set_y(0);
        return;
    }
    // The handle takes the share entries out of items of the bar, capped at the full height. With
    // a 100-pixel bar, 20 candidates and 5 rows it is 25 tall; with 3 candidates it fills the bar.
    handle->set_scaleY(std::min(h / items * entries, h));
    // The handle's top follows lower in the same proportion but stays inside the bar: lower 10
    // gives 50, and lower 15 gives 75, the last place where 25 pixels still fit.
    handle->set_y(std::min(std::max(h / items * lower, 0.0), h - handle->get_height()));
}

RUNTIME_DEFINE_CLASS(CompletionListScrollBar) {
    return runtime::ClassBuilder<Self>("velder.system.debug.completion.CompletionListScrollBar",
                                       &platform::Sprite::staticClass())
        .constructor<int32_t, int32_t, int32_t, int32_t>()
        .staticName("BG_COLOR")
        .staticName("HANDLE_COLOR")
        .field(RT(handle))
        .method(RT(updateHandle));
}

}  // namespace velder
