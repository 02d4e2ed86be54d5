/*
 * Implements the text box: the text is stored as UTF-32 with one shared TextFormat per character,
 * which is turned lazily into CharStyle entries and a TextLayout. Every mutator only marks the
 * field dirty. Geometry getters and render call update() first, which rebuilds the styles, lays
 * out the text and, under auto-size, resizes the box and may move it. render paints the
 * background, the glyphs and the border into a reused BitmapData and records it. Formats are
 * edited by cloning and merging, so characters that shared a format before an edit still share one
 * after it.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "runtime/Utf8.h"

namespace platform {
namespace {

CharStyle::Align alignOf(const std::optional<std::string>& a) {
    if (a == TextFormatAlign::CENTER) return CharStyle::Align::CENTER;
    if (a == TextFormatAlign::RIGHT) return CharStyle::Align::RIGHT;
    if (a == TextFormatAlign::JUSTIFY) return CharStyle::Align::JUSTIFY;
    return CharStyle::Align::LEFT;
}

CharStyle styleOf(const TextFormat& f) {
    CharStyle s;
    s.face = &Font::face(f.font.value_or(""));
    s.size = std::max(1, int(std::lround(f.size.value_or(12))));
    s.color = f.color.value_or(0) & 0xFFFFFF;
    s.bold = f.bold.value_or(false);
    s.italic = f.italic.value_or(false);
    s.underline = f.underline.value_or(false);
    s.align = alignOf(f.align);
    s.leftMargin = f.leftMargin.value_or(0);
    s.rightMargin = f.rightMargin.value_or(0);
    s.indent = f.indent.value_or(0);
    s.leading = f.leading.value_or(0);
    return s;
}

// Keeps from `shared` only the attributes that `f` has with the same value.
void intersect(TextFormat& shared, const TextFormat& f) {
    auto keep = [](auto& mine, const auto& theirs) {
        if (mine != theirs) mine.reset();
    };
    keep(shared.font, f.font);
    keep(shared.size, f.size);
    keep(shared.color, f.color);
    keep(shared.bold, f.bold);
    keep(shared.italic, f.italic);
    keep(shared.underline, f.underline);
    keep(shared.url, f.url);
    keep(shared.target, f.target);
    keep(shared.align, f.align);
    keep(shared.leftMargin, f.leftMargin);
    keep(shared.rightMargin, f.rightMargin);
    keep(shared.indent, f.indent);
    keep(shared.leading, f.leading);
}

}  // namespace

RUNTIME_DEFINE_CLASS(TextField) {
    return runtime::ClassBuilder<Self>("platform.text.TextField", &InteractiveObject::staticClass())
        .constructor<>()
        .accessors(RT_ACCESSORS(text))
        .accessors(RT_GETTER(length))
        .accessors(RT_ACCESSORS(width))
        .accessors(RT_ACCESSORS(height))
        .accessors(RT_GETTER(textWidth))
        .accessors(RT_GETTER(textHeight))
        .accessors(RT_GETTER(numLines))
        .accessors(RT_ACCESSORS(wordWrap))
        .accessors(RT_ACCESSORS(autoSize))
        .accessors(RT_ACCESSORS(defaultTextFormat))
        .accessors(RT_ACCESSORS(textColor))
        .field(RT(multiline))
        .field(RT(selectable))
        .field(RT(embedFonts))
        .field(RT(background))
        .field(RT(backgroundColor))
        .field(RT(border))
        .field(RT(borderColor))
        .method(RT(appendText))
        .method(RT(setTextFormat), {runtime::Dynamic(), -1, -1})
        .method(RT(getTextFormat), {-1, -1})
        .method(RT(getLineMetrics));
}

TextField::TextField()
    : defaultFormat_(runtime::make<TextFormat>("Times New Roman", 12.0, 0x000000u, false, false, false, "", "",
                                               TextFormatAlign::LEFT, 0.0, 0.0, 0.0, 0.0)) {}

TextField::~TextField() = default;

std::string TextField::get_text() const { return runtime::utf8::encode(text_); }

void TextField::set_text(const std::string& text) {
    text_ = runtime::utf8::decode(text);
    // Replacing the text discards every per-character format, and all characters then point at one
    // fresh clone of the default.
    resetFormats();
    invalidate();
}

void TextField::appendText(const std::string& text) {
    std::u32string more = runtime::utf8::decode(text);
    text_ += more;
    auto f = defaultFormat_->clone();
    formats_.insert(formats_.end(), more.size(), f);
    invalidate();
}

void TextField::resetFormats() { formats_.assign(text_.size(), defaultFormat_->clone()); }

double TextField::get_width() const {
    update();
    return width_;
}

void TextField::set_width(double width) {
    width_ = std::max(0.0, width);
    invalidate();
}

double TextField::get_height() const {
    update();
    return height_;
}

void TextField::set_height(double height) {
    height_ = std::max(0.0, height);
    invalidate();
}

double TextField::get_textWidth() const {
    update();
    return layout_.textWidth();
}

double TextField::get_textHeight() const {
    update();
    return layout_.textHeight();
}

int32_t TextField::get_numLines() const {
    update();
    return std::max<int32_t>(1, int32_t(layout_.lines().size()));
}

void TextField::set_wordWrap(bool wrap) {
    wordWrap_ = wrap;
    invalidate();
}

void TextField::set_autoSize(TextFieldAutoSize mode) {
    autoSize_ = mode;
    invalidate();
}

runtime::Ref<TextFormat> TextField::get_defaultTextFormat() const { return defaultFormat_->clone(); }

void TextField::set_defaultTextFormat(const runtime::Ref<TextFormat>& format) {
    // Merges into the default only and does not invalidate. Characters already present keep their
    // formats, and only text given later through set_text or appendText picks up the change.
    if (format) defaultFormat_->merge(*format);
}

void TextField::setTextFormat(const runtime::Ref<TextFormat>& format, int32_t beginIndex, int32_t endIndex) {
    if (!format) return;
    const int32_t n = get_length();
    int32_t begin = beginIndex < 0 ? 0 : std::min(beginIndex, n);
    // Index rules, for n = 5: (-1, anything) covers [0, 5), and (2, -1) covers the single
    // character [2, 3). (3, 1) clamps the end up to the begin and applies nothing, and (7, 9)
    // clamps both indices to 5 and also applies nothing.
    int32_t end = beginIndex < 0 ? n : endIndex < 0 ? std::min(begin + 1, n) : std::clamp(endIndex, begin, n);
    if (begin >= end) return;
    applyFormat(*format, begin, end);
    // Alignment, margins and indent belong to whole paragraphs.
    auto paragraph = runtime::make<TextFormat>();
    paragraph->align = format->align;
    paragraph->leftMargin = format->leftMargin;
    paragraph->rightMargin = format->rightMargin;
    paragraph->indent = format->indent;
    if (paragraph->align || paragraph->leftMargin || paragraph->rightMargin || paragraph->indent) {
        auto isBreak = [this](int32_t i) { return text_[size_t(i)] == U'\n' || text_[size_t(i)] == U'\r'; };
        // Any paragraph attribute widens the edit to whole paragraphs. first walks back to just
        // after a line break. last walks forward until the character before it is a break, so the
        // break joins the paragraph: in "ab\ncd", the range [0, 1) grows to [0, 3). The middle
        // already has these attributes, so only the two flanks are formatted.
        int32_t first = begin, last = end;
        while (first > 0 && !isBreak(first - 1)) --first;
        while (last < n && !isBreak(last - 1)) ++last;
        applyFormat(*paragraph, first, begin);
        applyFormat(*paragraph, end, last);
    }
    invalidate();
}

void TextField::applyFormat(const TextFormat& format, int32_t begin, int32_t end) {
    // Characters that shared a format share the new one too.
    std::map<TextFormat*, runtime::Ref<TextFormat>> changed;
    for (int32_t i = begin; i < end; ++i) {
        runtime::Ref<TextFormat>& slot = formats_[size_t(i)];
        auto [it, fresh] = changed.try_emplace(slot.get());
        if (fresh) {
            it->second = slot->clone();
            it->second->merge(format);
        }
        slot = it->second;
    }
}

runtime::Ref<TextFormat> TextField::getTextFormat(int32_t beginIndex, int32_t endIndex) const {
    const int32_t n = get_length();
    int32_t begin = beginIndex < 0 ? 0 : std::min(beginIndex, n);
    int32_t end = beginIndex < 0 ? n : endIndex < 0 ? std::min(begin + 1, n) : std::clamp(endIndex, begin, n);
    if (begin >= end) return defaultFormat_->clone();
    // Starts from a clone of the first character's format and intersects each later one into it,
    // so the result never aliases formats_.
    auto shared = formats_[size_t(begin)]->clone();
    for (int32_t i = begin + 1; i < end; ++i) intersect(*shared, *formats_[size_t(i)]);
    return shared;
}

uint32_t TextField::get_textColor() const {
    return (formats_.empty() ? *defaultFormat_ : *formats_.front()).color.value_or(0);
}

void TextField::set_textColor(uint32_t rgb) {
    defaultFormat_->color = rgb & 0xFFFFFF;
    setTextFormat(runtime::make<TextFormat>(std::nullopt, std::nullopt, rgb & 0xFFFFFF));
}

runtime::Ref<TextLineMetrics> TextField::getLineMetrics(int32_t lineIndex) const {
    update();
    const auto& lines = layout_.lines();
    // Bounds allow at least one line, so index 0 is valid on an empty field; any other
    // out-of-range index raises.
    if (lineIndex < 0 || size_t(lineIndex) >= std::max<size_t>(1, lines.size()))
        throw runtime::Error("The supplied index is out of bounds.");
    if (lines.empty()) {
        // An empty field still has one line, measured in the default format.
        const CharStyle s = styleOf(*defaultFormat_);
        const FontFace::Metrics m = s.face->metrics(s.size);
        double leading = defaultFormat_->leading.value_or(0);
        return runtime::make<TextLineMetrics>(TextLayout::GUTTER, 0.0, m.ascent + m.descent + leading, double(m.ascent),
                                              double(m.descent), leading);
    }
    const TextLayout::Line& l = lines[size_t(lineIndex)];
    return runtime::make<TextLineMetrics>(l.x, l.width, l.ascent + l.descent + l.leading, double(l.ascent),
                                          double(l.descent), l.leading);
}

void TextField::update() const {
    if (!dirty_) return;
    dirty_ = false;
    styles_.clear();
    styles_.reserve(formats_.size());
    for (const auto& f : formats_) styles_.push_back(styleOf(*f));
    // The width fits the text only when auto-size is on and wrapping is off. With wrapping, the
    // width stays fixed and only the height is refitted.
    const bool fitWidth = autoSize_ != TextFieldAutoSize::NONE && !wordWrap_;
    layout_.layout(text_, styles_, width_, wordWrap_);
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    if (fitWidth) {
        double newWidth = std::ceil(layout_.textWidth()) + 2 * TextLayout::GUTTER;
        // The shift keeps the anchored edge still. When a width of 100 shrinks to 60, RIGHT moves
        // x by 40 and CENTER by floor(40 / 2) = 20, while LEFT moves it by 0. Widening gives a
        // negative shift.
        double shift = autoSize_ == TextFieldAutoSize::RIGHT    ? width_ - newWidth
                       : autoSize_ == TextFieldAutoSize::CENTER ? std::floor((width_ - newWidth) / 2)
                                                                : 0;
        if (shift != 0) const_cast<TextField*>(this)->set_x(get_x() + shift);
        width_ = newWidth;
        // Alignment is redone against the new width, because the layout pass above aligned to the
        // old one.
        layout_.align(width_);
    }
    // The height is refitted under every auto-size mode: the text height plus a gutter on the top
    // and bottom.
    height_ = std::ceil(layout_.textHeight()) + 2 * TextLayout::GUTTER;
}

std::optional<Rectangle> TextField::contentBounds() const {
    update();
    return Rectangle(0, 0, width_, height_);
}

void TextField::render(render::DrawList& list, const DrawState& state) {
    update();
    const int w = int(std::ceil(width_)), h = int(std::ceil(height_));
    if (w <= 0 || h <= 0) return;
    // The canvas is reallocated only when the rounded size changes. Otherwise it is cleared to
    // transparent so the last frame's pixels do not show.
    if (!canvas_ || canvas_->get_width() != w || canvas_->get_height() != h)
        canvas_ = runtime::make<BitmapData>(w, h, true, 0u);
    else
        canvas_->fillRect(canvas_->get_rect(), 0);
    if (background) canvas_->fillRect(canvas_->get_rect(), 0xFF000000 | backgroundColor);
    layout_.render(canvas_->pixels(), w, h, w);
    // The border is drawn last, as four one-pixel strips along the edges, so it lies over any text
    // that reaches them.
    if (border) {
        const uint32_t c = 0xFF000000 | borderColor;
        canvas_->fillRect(Rectangle(0, 0, w, 1), c);
        canvas_->fillRect(Rectangle(0, h - 1, w, 1), c);
        canvas_->fillRect(Rectangle(0, 0, 1, h), c);
        canvas_->fillRect(Rectangle(w - 1, 0, 1, h), c);
    }
    canvas_->recordInto(list, state);
}

}  // namespace platform
