#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/InteractiveObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextLineMetrics.h"

namespace platform {

class BitmapData;

// A box of styled text laid out over FreeType glyphs: formats per character range, alignment,
// word wrap, auto-size and a 2-pixel gutter. It draws on the display list and through
// BitmapData.draw; layout runs lazily after changes.
class TextField : public InteractiveObject {
public:
    RUNTIME_CLASS(TextField)

    TextField();
    ~TextField() override;

    std::string get_text() const;
    // New text takes the default text format throughout.
    void set_text(const std::string& text);
    void appendText(const std::string& text);
    int32_t get_length() const { return int32_t(text_.size()); }

    // The box; auto-size changes it to fit the text.
    double get_width() const;
    void set_width(double width);
    double get_height() const;
    void set_height(double height);

    double get_textWidth() const;
    double get_textHeight() const;
    int32_t get_numLines() const;

    bool get_wordWrap() const { return wordWrap_; }
    void set_wordWrap(bool wrap);
    TextFieldAutoSize get_autoSize() const { return autoSize_; }
    void set_autoSize(TextFieldAutoSize mode);

    // A copy of the format new text takes; setting one changes only the attributes it sets.
    runtime::Ref<TextFormat> get_defaultTextFormat() const;
    void set_defaultTextFormat(const runtime::Ref<TextFormat>& format);
    // Applies the attributes `format` sets to characters [begin, end): the whole text when begin
    // is negative, the one character at begin when end is negative. Indices are characters.
    // Alignment, margins and indent reach the whole paragraphs the range touches.
    void setTextFormat(const runtime::Ref<TextFormat>& format, int32_t beginIndex = -1, int32_t endIndex = -1);
    // The attributes shared by every character of [begin, end); the others unset.
    runtime::Ref<TextFormat> getTextFormat(int32_t beginIndex = -1, int32_t endIndex = -1) const;

    uint32_t get_textColor() const;
    void set_textColor(uint32_t rgb);

    // Raises "The supplied index is out of bounds." for a line that does not exist.
    runtime::Ref<TextLineMetrics> getLineMetrics(int32_t lineIndex) const;

    // Kept and honoured where they matter to drawing; a field never edits its text.
    bool multiline = false;
    bool selectable = true;
    bool embedFonts = false;
    bool background = false;
    uint32_t backgroundColor = 0xFFFFFF;
    bool border = false;
    uint32_t borderColor = 0x000000;

protected:
    std::optional<Rectangle> contentBounds() const override;
    void render(render::DrawList& list, const DrawState& state) override;

private:
    void invalidate() { dirty_ = true; }
    void update() const;
    void resetFormats();
    void applyFormat(const TextFormat& format, int32_t begin, int32_t end);

    std::u32string text_;
    std::vector<runtime::Ref<TextFormat>> formats_;  // one fully set format per character, shared by runs
    runtime::Ref<TextFormat> defaultFormat_;
    mutable double width_ = 100, height_ = 100;  // auto-size changes them when laying out
    bool wordWrap_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;

    mutable bool dirty_ = true;
    mutable TextLayout layout_;
    mutable std::vector<CharStyle> styles_;
    runtime::Ref<BitmapData> canvas_;  // reused between draws
};

}  // namespace platform
