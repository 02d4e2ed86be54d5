/*
 * Builds the debugger's label text fields. createTextField makes a new field, and initTextField
 * applies position, single-line layout, the embedded debugger font and colour to a given field,
 * returning it for chaining.
 */
#include "velder/system/debug/DebuggerUtil.h"

#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "velder/graphics/VwAssets.h"

namespace velder {

using runtime::Ref;

Ref<platform::TextField> DebuggerUtil::createTextField(double x, double y, VwColor color, int32_t size) {
    return initTextField(runtime::make<platform::TextField>(), x, y, color, size);
}

Ref<platform::TextField> DebuggerUtil::initTextField(const Ref<platform::TextField>& field, double x, double y,
                                                     VwColor color, int32_t size) {
    // A null field is handed back untouched.
    if (!field) return field;
    field->set_x(x);
    field->set_y(y);
    field->multiline = false;
    field->set_wordWrap(false);
    field->embedFonts = true;
    field->selectable = false;
    // The default format is set before any text, so text set afterwards by callers such as Window
    // and TooltipOverlay gets the debugger font, size and 24-bit colour.
    field->set_defaultTextFormat(
        runtime::make<platform::TextFormat>(VwAssets::FONT_DEBUGGER, double(size), color.to24Bit().value));
    // Example: an alpha byte of 128 gives 128 / 255 ≈ 0.502; Window and TooltipOverlay then
    // overwrite it with their own alpha.
    field->set_alpha(color.get_alpha() / 255.0);
    field->set_autoSize(platform::TextFieldAutoSize::LEFT);
    return field;
}

RUNTIME_DEFINE_CLASS(DebuggerUtil) {
    // The reflected default lists hold values for the trailing parameters; initTextField's list
    // starts with an empty field reference.
    return runtime::ClassBuilder<Self>("velder.system.debug.DebuggerUtil", &runtime::Object::staticClass())
        .staticFunction(RT(createTextField), {0.0, 0.0, -1, 12})
        .staticFunction(RT(initTextField), {{}, 0.0, 0.0, -1, 12})
        .staticFunction(RT(fixSize));
}

}  // namespace velder
