/*
 * Shows a text field as a sprite by rendering the field into a bitmap graphic. Setters write into
 * the default format or the field and call flag() when the picture changes; regenGraphic is the
 * lazy renderer that draw, get_width, get_height and calcFrame run first. It reuses the bitmap
 * when the measured size is unchanged, otherwise makes a new graphic, then draws border copies
 * under the text. Format ranges stay sorted by start and are laid over the default format by
 * applyFormats. A text stamped onto an atlas shows atlas frames and stops drawing into them.
 */
#include "velder/text/VwText.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "runtime/Number.h"
#include "runtime/Utf8.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwAssets.h"
#include "velder/graphics/atlas/VwAtlas.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/text/VwTextAlign.h"
#include "velder/text/VwTextMarkup.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using platform::TextFieldAutoSize;
using runtime::make;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(VwText) {
    return runtime::ClassBuilder<Self>("velder.text.VwText", &VwSprite::staticClass())
        .constructor<double, double, double, std::optional<std::string>, int32_t, bool>(
            {0.0, 0.0, 0.0, runtime::Dynamic(), 8, true})
        .property(RT_PROP(text))
        .accessors(RT_ACCESSORS(size))
        .accessors(RT_ACCESSORS(font))
        .accessors(RT_GETTER(embedded))
        .accessors(RT_ACCESSORS(systemFont))
        .accessors(RT_ACCESSORS(bold))
        .accessors(RT_ACCESSORS(italic))
        .accessors(RT_ACCESSORS(wordWrap))
        .accessors(RT_ACCESSORS(alignment))
        .property(RT_PROP(borderStyle))
        .property(RT_PROP(borderColor))
        .property(RT_PROP(borderSize))
        .property(RT_PROP(borderQuality))
        .field(RT(textField))
        .accessors(RT_ACCESSORS(fieldWidth))
        .accessors(RT_ACCESSORS(autoSize))
        .field(RT(shadowOffset))
        .field(RT(_defaultFormat))
        .field(RT(_formatAdjusted))
        .field(RT(_formatRanges))
        .field(RT(_font))
        .field(RT(_regen))
        .field(RT(_borderPixels))
        .field(RT(_borderColorTransform))
        .field(RT(_hasBorderAlpha))
        .method(RT(updateDefaultFormat))
        .method(RT(regenGraphic))
        .method(RT(stampOnAtlas))
        .method(RT(setFormat),
                {runtime::Dynamic(), 8, VwColor::WHITE.toInt(), runtime::Dynamic(), runtime::Dynamic(), 0, true})
        .method(RT(setBorderStyle), {runtime::Dynamic(), 0, 1.0, 1.0})
        .method(RT(addFormat), {runtime::Dynamic(), -1, -1})
        .method(RT(removeFormat))
        .method(RT(clearFormats))
        .method(RT(applyMarkup))
        .method(RT(dtfCopy))
        .method(RT(applyBorderStyle))
        .method(RT(applyBorderTransparency))
        .method(RT(copyTextWithOffset))
        .staticField(RT(VERTICAL_GUTTER));
}

VwText::VwText(double x, double y, double fieldWidth, std::optional<std::string> text, int32_t size, bool embeddedFont)
    : VwSprite(x, y),
      initialText_(text.value_or("")),
      initialFieldWidth_(fieldWidth),
      initialSize_(size),
      initialEmbeddedFont_(embeddedFont),
      borderStyle_(VwTextBorderStyle::NONE()) {}

void VwText::init() {
    VwSprite::init();
    // The field does not exist yet, so this only stores the text.
    set_text(initialText_);
    const std::string shown = initialText_.empty() ? " " : initialText_;

    textField = make<platform::TextField>();
    textField->selectable = false;
    textField->multiline = true;
    textField->set_wordWrap(true);
    // The format must exist before set_font, which writes into both it and the field.
    _defaultFormat = make<platform::TextFormat>(std::nullopt, double(initialSize_), 0xFFFFFFu);
    set_font(VwAssets::FONT_DEFAULT);
    _formatAdjusted = make<platform::TextFormat>();
    textField->set_defaultTextFormat(_defaultFormat);
    textField->set_text(shown);
    // A width of 0 turns on auto-size and turns off word wrap.
    set_fieldWidth(initialFieldWidth_);
    textField->embedFonts = initialEmbeddedFont_;
    textField->set_height(10);
    set_allowCollisions(NONE);
    set_moves(false);
    drawFrame();
    // Set after drawFrame, so the first render is not shifted by a shadow offset.
    shadowOffset = VwPoint::get(1, 1);
}

std::string VwText::set_text(const std::string& value) {
    text_ = value;
    // Writing the text the field already shows would change nothing it reads back, so the
    // score written every update costs one comparison.
    if (textField && textField->get_text() != value) {
        const std::string before = textField->get_text();
        textField->set_text(value);
        // Flags only when what the field reads back differs from before.
        if (textField->get_text() != before) flag();
    }
    return value;
}

int32_t VwText::get_size() const {
    // Reports 0 before init or when the format has no size.
    return _defaultFormat && _defaultFormat->size ? runtime::toInt(*_defaultFormat->size) : 0;
}

int32_t VwText::set_size(int32_t value) {
    _defaultFormat->size = double(value);
    updateDefaultFormat();
    return value;
}

// Always embeds; a registered font asset resolves to its fontName, any other name is used as
// given, and no name gives the default font.
std::string VwText::set_font(const std::optional<std::string>& value) {
    textField->embedFonts = true;
    std::string name = VwAssets::FONT_DEFAULT;
    if (value) {
        name = *value;
        if (platform::Assets::exists(*value, platform::AssetType::FONT))
            if (Ref<platform::Font> font = platform::Assets::getFont(*value)) name = font->fontName;
    }
    _defaultFormat->font = name;
    updateDefaultFormat();
    _font = *_defaultFormat->font;
    return _font;
}

std::string VwText::set_systemFont(const std::string& value) {
    // Turns embedding off, so the name is taken as a font installed on the system.
    textField->embedFonts = false;
    _defaultFormat->font = value;
    updateDefaultFormat();
    return value;
}

bool VwText::set_bold(bool value) {
    // Unchanged values skip the reformat and redraw.
    if (_defaultFormat->bold != value) {
        _defaultFormat->bold = value;
        updateDefaultFormat();
    }
    return value;
}

bool VwText::set_italic(bool value) {
    if (_defaultFormat->italic != value) {
        _defaultFormat->italic = value;
        updateDefaultFormat();
    }
    return value;
}

bool VwText::set_wordWrap(bool value) {
    if (textField->get_wordWrap() != value) {
        textField->set_wordWrap(value);
        flag();
    }
    return value;
}

std::string VwText::get_alignment() const {
    return VwTextAlign::fromPlatform(_defaultFormat ? _defaultFormat->align : std::nullopt);
}

std::string VwText::set_alignment(const std::optional<std::string>& value) {
    _defaultFormat->align = VwTextAlign::toPlatform(value);
    updateDefaultFormat();
    // Without a value it reports LEFT.
    return value.value_or(VwTextAlign::LEFT);
}

double VwText::set_fieldWidth(double value) {
    // Before init or after destroy, the width is only returned.
    if (!textField) return value;
    // Zero or less sizes the field to its text on one line; a positive width wraps the text at
    // that width.
    if (value <= 0) {
        if (textField->get_wordWrap()) textField->set_wordWrap(false);
        textField->set_autoSize(TextFieldAutoSize::LEFT);
    } else {
        textField->set_autoSize(TextFieldAutoSize::NONE);
        if (!textField->get_wordWrap()) textField->set_wordWrap(true);
        textField->set_width(value);
    }
    flag();
    return value;
}

bool VwText::get_autoSize() const { return textField && textField->get_autoSize() != TextFieldAutoSize::NONE; }

bool VwText::set_autoSize(bool value) {
    if (textField) {
        textField->set_autoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
        flag();
    }
    return value;
}

Ref<VwTextBorderStyle> VwText::set_borderStyle(const Ref<VwTextBorderStyle>& value) {
    // Compared before assigning, so only a change redraws.
    if (value != borderStyle_) flag();
    borderStyle_ = value;
    return value;
}

template <class T>
void VwText::setBorderMember(T& member, const T& value) {
    // While the style is NONE the value is still stored, so it takes effect once a border style is
    // set.
    if (value != member && borderStyle_ != VwTextBorderStyle::NONE()) flag();
    member = value;
}

VwColor VwText::set_borderColor(VwColor value) {
    setBorderMember(borderColor_, value);
    // A translucent border is drawn on a separate canvas and blended in afterwards.
    _hasBorderAlpha = value.get_alpha() < 255;
    return value;
}

double VwText::set_borderSize(double value) {
    setBorderMember(borderSize_, value);
    return value;
}

double VwText::set_borderQuality(double value) {
    // Example: a quality of 1.5 is stored and returned as 1.
    setBorderMember(borderQuality_, std::clamp(value, 0.0, 1.0));
    return borderQuality_;
}

VwColor VwText::set_color(VwColor value) {
    const uint32_t rgb = value.value & 0xFFFFFF;
    // Only the low 24 bits reach the text format; when they match the current format colour,
    // nothing changes.
    if (_defaultFormat->color == rgb) return value;
    _defaultFormat->color = rgb;
    color_ = value;
    updateDefaultFormat();
    return value;
}

Ref<VwGraphic> VwText::set_graphic(const Ref<VwGraphic>& value) {
    Ref<VwGraphic> old = graphic_;
    VwSprite::set_graphic(value);
    // Only a graphic that may go when unused: not the atlas graphic a stamped text showed.
    if (old && old->get_destroyOnNoUse()) VwG::bitmap->removeIfNoUse(old);
    return value;
}

Ref<VwFramesCollection> VwText::set_frames(const Ref<VwFramesCollection>& value) {
    VwSprite::set_frames(value);
    // Frames set from outside are shown as they are, so a pending redraw is dropped and the stamp
    // mark cleared.
    _regen = false;
    _stamped = false;
    return value;
}

bool VwText::stampOnAtlas(const Ref<VwAtlas>& atlas) {
    // Renders first, so the atlas receives the current text.
    regenGraphic();
    if (!atlas || !graphic_ || !graphic_->bitmap()) return false;
    auto node = atlas->addNode(runtime::Dynamic(graphic_->bitmap()), graphic_->key);
    auto frames = node ? node->getImageFrame() : nullptr;
    if (!frames) return false;
    set_frames(frames);
    // Set after set_frames, which clears it.
    _stamped = true;
    return true;
}

void VwText::draw() {
    regenGraphic();
    VwSprite::draw();
}

// Measuring renders first, so a text sprite always has the size of its current text.
double VwText::get_width() const {
    // Measuring can render, hence the cast away from const.
    const_cast<VwText*>(this)->regenGraphic();
    return VwSprite::get_width();
}

double VwText::get_height() const {
    const_cast<VwText*>(this)->regenGraphic();
    return VwSprite::get_height();
}

void VwText::calcFrame(bool runOnCpp) {
    // Runs only for a text with a field, and only on the CPU path or when tile rendering is off.
    if (textField && (!VwG::renderTile || runOnCpp)) {
        regenGraphic();
        VwSprite::calcFrame(runOnCpp);
    }
}

void VwText::drawFrame(bool force) {
    // A forced redraw stays pending until regenGraphic clears _regen.
    _regen = _regen || force;
    VwSprite::drawFrame(_regen);
}

// The colour lives in the text format; only the alpha goes through the colour transform.
void VwText::updateColorTransform() {
    colorTransform->alphaMultiplier = alpha_ == 1 ? 1 : alpha_;
    useColorTransform = alpha_ != 1;
    dirty = true;
}

void VwText::destroy() {
    // With the field gone, regenGraphic and set_fieldWidth do nothing afterwards.
    textField = nullptr;
    _font.clear();
    _defaultFormat = nullptr;
    _formatAdjusted = nullptr;
    shadowOffset = VwDestroyUtil::put(shadowOffset);
    VwSprite::destroy();
}

void VwText::updateDefaultFormat() {
    // Applies to new text and to the text already in the field.
    textField->set_defaultTextFormat(_defaultFormat);
    textField->setTextFormat(_defaultFormat);
    flag();
}

void VwText::regenGraphic() {
    if (!textField) return;
    // A graphic taken away or destroyed from outside (a cleared cache) is made again.
    if (!_regen && graphic_ && graphic_->bitmap()) return;
    // A stamped text must not clear or draw into the atlas it shows.
    const bool hasBitmap = graphic_ && graphic_->bitmap() && !_stamped;

    // New text starts in the default format; ranges (bold, italic) change its layout, so the
    // size is measured with them applied.
    applyFormats(_formatAdjusted, false);
    const double oldWidth = hasBitmap ? graphic_->width : 0;
    // A fresh graphic starts from the gutter height alone.
    const double oldHeight = hasBitmap ? graphic_->height : VERTICAL_GUTTER;
    const double newWidth = textField->get_width();
    const double textHeight = textField->get_textHeight();
    // Example: a text height of 20 gives 20 + VERTICAL_GUTTER; empty text (height 0) keeps the old
    // height.
    const double newHeight = textHeight == 0 ? oldHeight : textHeight + VERTICAL_GUTTER;

    // A new graphic is made only when there is none to reuse or its size changed; otherwise the
    // bitmap is cleared in place.
    if (!hasBitmap || oldWidth != newWidth || oldHeight != newHeight) {
        set_height(newHeight);
        // A fresh key per graphic, so the new bitmap never overwrites one cached under an old key.
        const std::string key = VwG::bitmap->getUniqueKey(std::string("text"));
        makeGraphic(runtime::toInt(newWidth), runtime::toInt(newHeight), VwColor(0), false, key);
        // The clone has the graphic's size and becomes the translucent border canvas.
        if (_hasBorderAlpha) _borderPixels = graphic_->bitmap()->clone();
        frameHeight = runtime::toInt(get_height());
        textField->set_height(get_height() * 1.2);
        _flashRect->setTo(0, 0, newWidth, newHeight);
    } else {
        graphic_->bitmap()->fillRect(*_flashRect, 0);
        if (_hasBorderAlpha) {
            // A canvas left over from another bitmap size is made anew.
            if (!_borderPixels || _borderPixels->get_width() != frameWidth ||
                _borderPixels->get_height() != frameHeight)
                _borderPixels = make<platform::BitmapData>(frameWidth, frameHeight, true, 0u);
            else
                _borderPixels->fillRect(*_flashRect, 0);
        }
    }

    // Order matters: border copies first, then their blend, then the formats reset to the text's
    // own colours and the text drawn last, on top.
    if (!textField->get_text().empty()) {
        copyTextFormat(*_defaultFormat, *_formatAdjusted);
        // Border passes move the matrix and leave it at the spot where the main text is drawn.
        _matrix->identity();
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(_formatAdjusted, false);
        drawTextFieldTo(*graphic_->bitmap());
    }
    _regen = false;
    set_frame(frame_);
}

void VwText::drawTextFieldTo(platform::BitmapData& target) { target.draw(*textField, _matrix.get()); }

VwText* VwText::setFormat(const std::optional<std::string>& font, int32_t size, VwColor color,
                          const std::optional<std::string>& alignment, Ref<VwTextBorderStyle> borderStyle,
                          VwColor borderColor, bool embeddedFont) {
    // No style given means no border.
    if (!borderStyle) borderStyle = VwTextBorderStyle::NONE();
    // An embedded font without a name falls back to the default font; a system font changes only
    // when a name is given.
    if (embeddedFont)
        set_font(font);
    else if (font)
        set_systemFont(*font);
    set_size(size);
    set_color(color);
    if (alignment) set_alignment(alignment);
    // Border size and quality are reset to 1 on every call.
    setBorderStyle(borderStyle, borderColor, 1, 1);
    updateDefaultFormat();
    return this;
}

VwText* VwText::setBorderStyle(const Ref<VwTextBorderStyle>& style, VwColor color, double size, double quality) {
    set_borderStyle(style);
    set_borderColor(color);
    setBorderMember(borderSize_, size);
    set_borderQuality(quality);
    return this;
}

VwText* VwText::addFormat(const Ref<VwTextFormat>& format, int32_t start, int32_t end) {
    if (!format) return this;
    _formatRanges.push_back(make<VwTextFormatRange>(format, start, end));
    // The stable sort keeps insertion order among equal starts; ranges are applied in order, so
    // the later one wins where they overlap.
    std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                     [](const Ref<VwTextFormatRange>& a, const Ref<VwTextFormatRange>& b) {
                         return a->range->start < b->range->start;
                     });
    flag();
    return this;
}

VwText* VwText::removeFormat(const Ref<VwTextFormat>& format, std::optional<int32_t> start,
                             std::optional<int32_t> end) {
    std::erase_if(_formatRanges, [&](const Ref<VwTextFormatRange>& r) {
        if (r->format != format) return false;
        // Without both bounds every range of that format goes; with them, those touching [start,
        // end] inclusive. Example: a range 5–10 survives removal over 2–4.
        return !start || !end || (r->range->end >= *start && r->range->start <= *end);
    });
    flag();
    return this;
}

VwText* VwText::clearFormats() {
    _formatRanges.clear();
    // Resets the field's text back to the default format.
    updateDefaultFormat();
    return this;
}

VwText* VwText::applyMarkup(const std::string& input, const std::vector<Ref<VwTextFormatMarkerPair>>& rules) {
    // No rules leaves the text and ranges untouched.
    if (rules.empty()) return this;
    // Checked before anything changes, so bad input leaves the text and its ranges as they were.
    if (!runtime::utf8::isValid(input)) throw runtime::Error("Invalid UTF-8 in markup input");
    clearFormats();
    VwTextMarkup markup = VwTextMarkup::parse(input, rules);
    set_text(markup.text);
    // Spans are added one by one and sorted by addFormat.
    for (const auto& span : markup.spans) addFormat(span.format, span.start, span.end);
    return this;
}

void VwText::applyFormats(const Ref<platform::TextFormat>& formatAdjusted, bool useBorderColor) {
    platform::TextFormat& adjusted = *formatAdjusted;
    // The alignment is left as the field has it.
    copyTextFormat(*_defaultFormat, adjusted, false);
    // The border pass paints the whole text in the border colour, the normal pass in the default
    // colour.
    adjusted.color = useBorderColor ? std::optional<uint32_t>(borderColor_.value & 0xFFFFFF) : _defaultFormat->color;
    textField->setTextFormat(formatAdjusted);
    const int32_t length = textField->get_length();
    for (const auto& range : _formatRanges) {
        const int32_t start = range->range->start;
        // Example: with 10 characters, a range starting at 12 stops the loop.
        if (length - 1 < start) break;  // sorted by start: no later range applies either
        const platform::TextFormat& own = *range->format->format;
        copyTextFormat(own, adjusted, false);
        // Each range's own border colour takes over in the border pass.
        if (useBorderColor) adjusted.color = range->format->borderColor.value & 0xFFFFFF;
        // An open end (-1) reaches the end of the text.
        const int32_t end = range->range->end < 0 ? length : std::min(range->range->end, length);
        textField->setTextFormat(formatAdjusted, start, end);
    }
}

void VwText::copyTextFormat(const platform::TextFormat& from, platform::TextFormat& to, bool withAlign) {
    to.font = from.font;
    to.bold = from.bold;
    to.italic = from.italic;
    to.size = from.size;
    to.color = from.color;
    if (withAlign) to.align = from.align;
}

Ref<platform::TextFormat> VwText::dtfCopy() const {
    // A new format built from the field's current default, so changes to it leave the field as it
    // is.
    Ref<platform::TextFormat> d = textField->get_defaultTextFormat();
    return make<platform::TextFormat>(d->font, d->size, d->color, d->bold, d->italic, d->underline, d->url, d->target,
                                      d->align);
}

namespace {

struct Move {
    double dx, dy;
};

// One ring of border copies: a move (in steps of the ring's distance) before each draw, then
// the move back to where the ring started.
struct Ring {
    std::vector<Move> draws;
    Move back;
};

// Outline walks the eight neighbours clockwise from the top-left, (−1,−1) to (−1,0), then steps
// (1,0) back to the centre.
const Ring OUTLINE_RING{{{-1, -1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {-1, 0}, {-1, 0}, {0, -1}}, {1, 0}};
// Fast outline visits only the four corners and returns by (1,−1).
const Ring OUTLINE_FAST_RING{{{-1, -1}, {2, 0}, {0, 2}, {-2, 0}}, {1, -1}};

}  // namespace

void VwText::applyBorderStyle() {
    if (!borderStyle_ || borderStyle_ == VwTextBorderStyle::NONE()) return;
    // Example: size 2 at quality 1 gives 2 iterations with delta 1; at quality 0.2 it gives 1
    // iteration with delta 2.
    int32_t iterations = runtime::toInt(borderSize_ * borderQuality_);
    if (iterations < 1) iterations = 1;
    const double delta = borderSize_ / iterations;
    applyFormats(_formatAdjusted, true);

    if (borderStyle_ == VwTextBorderStyle::SHADOW()) {
        // The matrix moves each copy, so copies land at delta, 2·delta and so on, down and to the
        // right.
        for (int32_t i = 0; i < iterations; ++i) copyTextWithOffset(delta, delta);
        // Moves back by the shadow offset times the size, which places the main text.
        _matrix->translate(-shadowOffset->x() * borderSize_, -shadowOffset->y() * borderSize_);
        return;
    }
    const Ring& ring = borderStyle_ == VwTextBorderStyle::OUTLINE() ? OUTLINE_RING : OUTLINE_FAST_RING;
    double c = delta;
    // Ring i is drawn at distance (i+1)·delta, so the outline is filled from near to far.
    for (int32_t i = 0; i < iterations; ++i, c += delta) {
        for (const Move& m : ring.draws) copyTextWithOffset(m.dx * c, m.dy * c);
        _matrix->translate(ring.back.dx * c, ring.back.dy * c);
    }
}

void VwText::applyBorderTransparency() {
    if (!_hasBorderAlpha || !_borderPixels) return;
    if (!_borderColorTransform) _borderColorTransform = make<platform::ColorTransform>();
    // Example: a border alpha of 128 scales the canvas by about 0.5 before it is drawn onto the
    // graphic.
    _borderColorTransform->alphaMultiplier = borderColor_.get_alpha() / 255.0;
    _borderPixels->colorTransform(_borderPixels->get_rect(), *_borderColorTransform);
    graphic_->bitmap()->draw(*_borderPixels);
}

platform::BitmapData& VwText::borderTarget() {
    // Without a translucent border the copies go straight onto the graphic's bitmap.
    return _hasBorderAlpha && _borderPixels ? *_borderPixels : *graphic_->bitmap();
}

void VwText::copyTextWithOffset(double x, double y) {
    _matrix->translate(x, y);
    drawTextFieldTo(borderTarget());
}

}  // namespace velder
