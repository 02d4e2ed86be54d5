#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "velder/VwSprite.h"
#include "velder/math/VwPoint.h"
#include "velder/text/VwTextBorderStyle.h"
#include "velder/text/VwTextFormat.h"
#include "velder/text/VwTextFormatMarkerPair.h"
#include "velder/text/VwTextFormatRange.h"

namespace velder {

// A sprite that shows text. It renders a platform text field (never on the display list) into
// its own bitmap graphic, which is then drawn like any sprite's. Rendering is lazy: setters
// only flag a regeneration, and the bitmap is rebuilt once, when the sprite is next drawn or
// measured. Build it with runtime::make.
class VwAtlas;

class VwText : public VwSprite {
public:
    RUNTIME_CLASS(VwText)

    // Pixels added to the field's text height to get the bitmap's height.
    static constexpr int32_t VERTICAL_GUTTER = 4;

    // A field width of 0 or less sizes the field to its text; a positive one wraps at it.
    explicit VwText(double x = 0, double y = 0, double fieldWidth = 0, std::optional<std::string> text = std::nullopt,
                    int32_t size = 8, bool embeddedFont = true);
    // The steps of construction that run virtual setters and render the first bitmap.
    void init() override;

    const std::string& text() const { return text_; }
    const runtime::Ref<VwTextBorderStyle>& borderStyle() const { return borderStyle_; }
    VwColor borderColor() const { return borderColor_; }
    double borderSize() const { return borderSize_; }
    double borderQuality() const { return borderQuality_; }
    runtime::Ref<platform::TextField> textField;
    runtime::Ref<VwPoint> shadowOffset;

    // Properties. The getters stay safe to read (by name, say) after destroy.
    std::string set_text(const std::string& value);
    int32_t get_size() const;
    int32_t set_size(int32_t value);
    std::string get_font() const { return _font; }
    // A family name, or a font asset's identifier for its family (a font file that does not decode
    // raises, naming it); null for the engine's default font.
    std::string set_font(const std::optional<std::string>& value);
    bool get_embedded() const { return textField && textField->embedFonts; }
    std::optional<std::string> get_systemFont() const { return _defaultFormat ? _defaultFormat->font : std::nullopt; }
    std::string set_systemFont(const std::string& value);
    bool get_bold() const { return _defaultFormat && _defaultFormat->bold.value_or(false); }
    bool set_bold(bool value);
    bool get_italic() const { return _defaultFormat && _defaultFormat->italic.value_or(false); }
    bool set_italic(bool value);
    bool get_wordWrap() const { return textField && textField->get_wordWrap(); }
    bool set_wordWrap(bool value);
    std::string get_alignment() const;
    std::string set_alignment(const std::optional<std::string>& value);
    double get_fieldWidth() const { return textField ? textField->get_width() : 0; }
    double set_fieldWidth(double value);
    bool get_autoSize() const;
    bool set_autoSize(bool value);
    runtime::Ref<VwTextBorderStyle> set_borderStyle(const runtime::Ref<VwTextBorderStyle>& value);
    VwColor set_borderColor(VwColor value);
    double set_borderSize(double value);
    double set_borderQuality(double value);

    // Overrides of the sprite.
    VwColor set_color(VwColor value) override;
    runtime::Ref<VwGraphic> set_graphic(const runtime::Ref<VwGraphic>& value) override;
    runtime::Ref<VwFramesCollection> set_frames(const runtime::Ref<VwFramesCollection>& value) override;
    void draw() override;
    double get_width() const override;
    double get_height() const override;
    void calcFrame(bool runOnCpp = false) override;
    void drawFrame(bool force = false) override;
    void updateColorTransform() override;
    void destroy() override;

    // The field takes the default format as its own and over the whole current text.
    void updateDefaultFormat();
    // Rebuilds the bitmap when flagged.
    void regenGraphic();
    void drawTextFieldTo(platform::BitmapData& target);
    // Packs the rendered text into the atlas and shows it from there; false, and nothing changed,
    // when the atlas refuses it.
    bool stampOnAtlas(const runtime::Ref<VwAtlas>& atlas);

    // Formats, ranges, markup and borders.
    VwText* setFormat(const std::optional<std::string>& font = std::nullopt, int32_t size = 8,
                      VwColor color = VwColor::WHITE, const std::optional<std::string>& alignment = std::nullopt,
                      runtime::Ref<VwTextBorderStyle> borderStyle = nullptr, VwColor borderColor = VwColor(0),
                      bool embeddedFont = true);
    VwText* setBorderStyle(const runtime::Ref<VwTextBorderStyle>& style, VwColor color = VwColor(0), double size = 1,
                           double quality = 1);
    // Ranges are kept sorted by start; equal starts keep the order they were added in. A null
    // format adds nothing.
    VwText* addFormat(const runtime::Ref<VwTextFormat>& format, int32_t start = -1, int32_t end = -1);
    // Removes the ranges of the format that touch [start, end], or all of them without both.
    VwText* removeFormat(const runtime::Ref<VwTextFormat>& format, std::optional<int32_t> start = std::nullopt,
                         std::optional<int32_t> end = std::nullopt);
    VwText* clearFormats();
    // Sets the text from marked-up input, one range per marked span. Input that is not valid
    // UTF-8 raises an error before anything changes.
    VwText* applyMarkup(const std::string& input, const std::vector<runtime::Ref<VwTextFormatMarkerPair>>& rules);
    void applyFormats(const runtime::Ref<platform::TextFormat>& formatAdjusted, bool useBorderColor = false);
    static void copyTextFormat(const platform::TextFormat& from, platform::TextFormat& to, bool withAlign = true);
    runtime::Ref<platform::TextFormat> dtfCopy() const;
    void applyBorderStyle();
    void applyBorderTransparency();
    void copyTextWithOffset(double x, double y);

private:
    void flag() { _regen = true; }
    // Where border passes draw: the border canvas while the border colour is translucent.
    platform::BitmapData& borderTarget();
    // Flags a change of a border member that shows only while there is a border.
    template <class T>
    void setBorderMember(T& member, const T& value);

    std::string initialText_;
    double initialFieldWidth_;
    int32_t initialSize_;
    bool initialEmbeddedFont_;

    // The formats, the font name, the flag that the bitmap needs drawing again and the border's canvas.
    runtime::Ref<platform::TextFormat> _defaultFormat;
    runtime::Ref<platform::TextFormat> _formatAdjusted;
    std::vector<runtime::Ref<VwTextFormatRange>> _formatRanges;
    std::string _font;
    bool _regen = true;
    // The frames are a region of an atlas: new text needs a bitmap of its own again.
    bool _stamped = false;
    runtime::Ref<platform::BitmapData> _borderPixels;
    runtime::Ref<platform::ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;
    // Places the text field and its border copies in the graphic.
    runtime::Part<VwMatrix> _matrix{*this};

protected:
    std::string text_;
    runtime::Ref<VwTextBorderStyle> borderStyle_;
    VwColor borderColor_;
    double borderSize_ = 1;
    double borderQuality_ = 1;
};

}  // namespace velder
