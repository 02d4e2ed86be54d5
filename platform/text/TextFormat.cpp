/*
 * Registers TextFormat with the runtime under a dotted name and exposes each attribute as a field.
 * It also implements overlaying one format on another and copying one. Because every attribute is
 * optional, an unset value means the attribute is left alone rather than given a default.
 */
#include "platform/text/TextFormat.h"

namespace platform {

RUNTIME_DEFINE_CLASS(TextFormat) {
    using S = std::optional<std::string>;
    using D = std::optional<double>;
    using B = std::optional<bool>;
    return runtime::ClassBuilder<Self>("platform.text.TextFormat", &runtime::Object::staticClass())
        .constructor<S, D, std::optional<uint32_t>, B, B, B, S, S, S, D, D, D, D>()
        .field(RT(font))
        .field(RT(size))
        .field(RT(color))
        .field(RT(bold))
        .field(RT(italic))
        .field(RT(underline))
        .field(RT(url))
        .field(RT(target))
        .field(RT(align))
        .field(RT(leftMargin))
        .field(RT(rightMargin))
        .field(RT(indent))
        .field(RT(leading));
}

TextFormat::TextFormat(const Opt<std::string>& font, Opt<double> size, Opt<uint32_t> color, Opt<bool> bold,
                       Opt<bool> italic, Opt<bool> underline, const Opt<std::string>& url,
                       const Opt<std::string>& target, const Opt<std::string>& align, Opt<double> leftMargin,
                       Opt<double> rightMargin, Opt<double> indent, Opt<double> leading)
    : font(font),
      size(size),
      color(color),
      bold(bold),
      italic(italic),
      underline(underline),
      url(url),
      target(target),
      align(align),
      leftMargin(leftMargin),
      rightMargin(rightMargin),
      indent(indent),
      leading(leading) {}

void TextFormat::merge(const TextFormat& o) {
    // A value is copied only when the other format sets it, so merge never clears an attribute,
    // and merging an all-unset format changes nothing.
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(url, o.url);
    take(target, o.target);
    take(align, o.align);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
    take(leading, o.leading);
}

runtime::Ref<TextFormat> TextFormat::clone() const {
    // A default-built format has every attribute unset, so merging this one into it copies exactly
    // what this format sets.
    auto copy = runtime::make<TextFormat>();
    copy->merge(*this);
    return copy;
}

}  // namespace platform
