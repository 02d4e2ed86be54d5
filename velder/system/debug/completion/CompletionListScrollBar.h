#pragma once
#include <cstdint>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

namespace velder {

// The completion list's thin bar: its handle shows the share of candidates in the rows and where they are.
class CompletionListScrollBar : public platform::Sprite {
public:
    RUNTIME_CLASS(CompletionListScrollBar)

    static constexpr uint32_t BG_COLOR = 0xFF444444;
    static constexpr uint32_t HANDLE_COLOR = 0xFF222222;

    CompletionListScrollBar(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
    ~CompletionListScrollBar() override;
    void init() override;

    // With no candidates the handle fills the bar from its top.
    void updateHandle(int32_t lower, int32_t items, int32_t entries);

    runtime::Ref<platform::Bitmap> handle;

private:
    int32_t width_, height_;
};

}  // namespace velder
