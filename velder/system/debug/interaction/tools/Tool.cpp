/*
 * Base of the debugger's tools. init ties the tool to its window, and setButton and setCursor
 * build the tool-bar button and register the cursor under the tool's name. A click on the button
 * asks the window to activate the tool, and brain guards members that cannot work without the
 * window.
 */
#include "velder/system/debug/interaction/tools/Tool.h"

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "velder/system/debug/Tooltip.h"
#include "velder/system/debug/interaction/Interaction.h"
#include "velder/system/ui/VwSystemButton.h"

namespace velder {

using runtime::make;
using runtime::Ref;

Tool::Tool() = default;

Tool::~Tool() = default;

Tool* Tool::init(Interaction* brain) {
    _brain = brain;
    return this;
}

Interaction& Tool::brain(const char* member) const {
    // The message joins the class name and the member, so update called before init ends with
    // ".update: the tool belongs to no debugger".
    if (!_brain) throw runtime::Error(classInfo().name() + "." + member + ": the tool belongs to no debugger");
    return *_brain;
}

void Tool::destroy() {
    if (!button) return;
    Tooltip::remove(button);
    button->destroy();
}

// False before init, and false while the window is hidden.
bool Tool::isActive() const { return _brain && _brain->activeTool.get() == this && _brain->get_visible(); }

void Tool::setButton(const runtime::ClassInfo* iconClass) {
    // A null class gives a button without an icon; an icon class is created with the arguments 0
    // and 0.
    const auto icon = iconClass ? runtime::cast<platform::BitmapData>(iconClass->create({0, 0})) : nullptr;
    // The button lives in the window's tool bar, which goes before the tool does.
    auto clicked = runtime::Function<void()>::withIdentity(
        [this] { onButtonClicked(); }, runtime::Function<void()>::identityOf(this, &Tool::onButtonClicked));
    button = make<VwSystemButton>(icon.get(), std::move(clicked), true);
    button->set_toggled(true);
    // _name and _shortcut are read here, so a subclass sets them before calling setButton: Mover's
    // tooltip reads "Mover (Shift)".
    Tooltip::add(button, _shortcut.empty() ? _name : _name + " (" + _shortcut + ")");
}

void Tool::setCursor(platform::BitmapData* icon) {
    cursor = Ref<platform::BitmapData>(icon);
    // The cursor is registered under _name, so that must be set first; before init the cursor is
    // only stored.
    if (_brain) _brain->registerCustomCursor(_name, icon);
}

void Tool::onButtonClicked() {
    if (_brain) _brain->setActiveTool(Ref<Tool>(this));
}

RUNTIME_DEFINE_CLASS(Tool) {
    return runtime::ClassBuilder<Self>("velder.system.debug.interaction.tools.Tool", &platform::Sprite::staticClass())
        .constructor<>()
        .field(RT(button))
        .field(RT(cursor))
        .field(RT(_name))
        .field(RT(_shortcut))
        .field(RT(_brain))
        .method("init", static_cast<Tool* (Tool::*)(Interaction*)>(&Self::init))
        .method(RT(update))
        .method(RT(draw))
        .method(RT(activate))
        .method(RT(deactivate))
        .method(RT(destroy))
        .method(RT(isActive))
        .method(RT(setButton))
        .method(RT(setCursor))
        .method(RT(onButtonClicked))
        .method(RT(getName));
}

}  // namespace velder
