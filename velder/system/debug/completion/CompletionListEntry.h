#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace platform {
class BitmapData;
}  // namespace platform

namespace velder {

// One row of the completion list: a background that shows whether it is selected, and its text.
class CompletionListEntry : public platform::Sprite {
public:
    RUNTIME_CLASS(CompletionListEntry)

    static constexpr int32_t WIDTH = 150;
    static constexpr int32_t HEIGHT = 20;
    static constexpr uint32_t COLOR_NORMAL = 0xFF5F5F5F;
    static constexpr uint32_t COLOR_HIGHLIGHT = 0xFF6D6D6D;
    static constexpr int32_t GUTTER = 4;
    // Shared by every row, made with the first.
    static runtime::Ref<platform::BitmapData> normalBitmapData;
    static runtime::Ref<platform::BitmapData> highlightBitmapData;

    ~CompletionListEntry() override;
    void init() override;

    bool selected() const { return selected_; }
    bool set_selected(bool value);
    // A text wider than a row cuts the label to the row's width for good.
    void setItem(const std::string& item);

    runtime::Ref<platform::Bitmap> background;
    runtime::Ref<platform::TextField> label;

    static void initBitmapDatas();

protected:
    bool selected_ = false;
};

}  // namespace velder
