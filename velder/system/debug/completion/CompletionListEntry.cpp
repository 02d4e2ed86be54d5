/*
 * Draws one row of the completion list as a background bitmap with a text label on top. The row
 * shows its selection by choosing between two shared solid-colour bitmaps, which initBitmapDatas
 * must create before the background is assigned; init does this.
 */
#include "velder/system/debug/completion/CompletionListEntry.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "velder/system/debug/DebuggerUtil.h"

namespace velder {

using runtime::make;
using runtime::Ref;

// Null until the first row's init creates them; every row then points at the same two bitmaps.
Ref<platform::BitmapData> CompletionListEntry::normalBitmapData;
Ref<platform::BitmapData> CompletionListEntry::highlightBitmapData;

CompletionListEntry::~CompletionListEntry() = default;

void CompletionListEntry::initBitmapDatas() {
    // Each bitmap is made only when missing, so later rows reuse it.
    if (!normalBitmapData) normalBitmapData = make<platform::BitmapData>(WIDTH, HEIGHT, true, COLOR_NORMAL);
    if (!highlightBitmapData) highlightBitmapData = make<platform::BitmapData>(WIDTH, HEIGHT, true, COLOR_HIGHLIGHT);
}

void CompletionListEntry::init() {
    platform::Sprite::init();
    initBitmapDatas();
    background = make<platform::Bitmap>();
    addChild(background);
    background->bitmapData = normalBitmapData;
    label = DebuggerUtil::createTextField();
    // The text starts GUTTER pixels in from the row's left edge.
    label->set_x(GUTTER);
    addChild(label);
}

bool CompletionListEntry::set_selected(bool value) {
    // The bitmap is swapped only when the state changes; the given value is returned either way.
    if (value != selected_) {
        background->bitmapData = value ? highlightBitmapData : normalBitmapData;
        selected_ = value;
    }
    return value;
}

void CompletionListEntry::setItem(const std::string& item) {
    label->set_text(item);
    // The width is measured after the new text is set, because the label sizes itself to its text
    // until autoSize is turned off.
    if (label->get_width() > WIDTH) {
        label->set_width(WIDTH);
        label->set_autoSize(platform::TextFieldAutoSize::NONE);
    }
}

RUNTIME_DEFINE_CLASS(CompletionListEntry) {
    return runtime::ClassBuilder<Self>("velder.system.debug.completion.CompletionListEntry",
                                       &platform::Sprite::staticClass())
        .constructor<>()
        .staticName("WIDTH")
        .staticName("HEIGHT")
        .staticName("COLOR_NORMAL")
        .staticName("COLOR_HIGHLIGHT")
        .staticName("GUTTER")
        .staticField(RT(normalBitmapData))
        .staticField(RT(highlightBitmapData))
        .property(RT_PROP(selected))
        .field(RT(background))
        .field(RT(label))
        .staticFunction(RT(initBitmapDatas))
        .method(RT(setItem));
}

}  // namespace velder
