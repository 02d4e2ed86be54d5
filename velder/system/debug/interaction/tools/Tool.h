#pragma once
#include <string>

#include "platform/display/Sprite.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/IVwDestroyable.h"

namespace platform {
class BitmapData;
}

namespace velder {

class Interaction;

// A tool of the interaction window: a tool-bar button with a tooltip, an optional cursor image,
// a name and an optional shortcut text. The window owns its tools and is their `_brain`.
class Tool : public platform::Sprite, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(Tool)

    Tool();
    ~Tool() override;

    runtime::Ref<VwSystemButton> button;
    runtime::Ref<platform::BitmapData> cursor;

    using platform::Sprite::init;
    // Called once by the window that adds the tool; a subclass calls this first.
    virtual Tool* init(Interaction* brain);
    virtual void update() {}
    virtual void draw() {}
    virtual void activate() {}
    void deactivate() {}
    // The button stops reacting and its tooltip goes: the tool it calls back is gone.
    void destroy() override;
    bool isActive() const;
    // A toggled button of a new icon of that class, with the name (and shortcut) as its tooltip.
    void setButton(const runtime::ClassInfo* iconClass);
    void setCursor(platform::BitmapData* icon);
    void onButtonClicked();
    const std::string& getName() const { return _name; }

protected:
    // The owning window, for a member (named in the error) that cannot work without it: a tool made
    // by name belongs to no debugger until a window inits it.
    Interaction& brain(const char* member) const;

    std::string _name = "(Unknown tool)";
    std::string _shortcut;  // empty: none
    // The owning window, which outlives its tools.
    Interaction* _brain = nullptr;
};

}  // namespace velder
