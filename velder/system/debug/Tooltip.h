#pragma once
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace velder {

class TooltipOverlay;

// The debugger's tooltips: the container they show in and every live one, in order of addition.
class Tooltip : public runtime::Object {
public:
    RUNTIME_CLASS(Tooltip)

    static void init(const runtime::Ref<platform::Sprite>& container);
    // Before init there is no container: the tooltip works, shown nowhere until it is placed.
    static void add(const runtime::Ref<platform::Sprite>& target, const std::string& text);
    // Destroys the first tooltip of the target; false when it has none.
    static bool remove(const runtime::Ref<platform::Sprite>& target);

    static std::vector<runtime::Ref<TooltipOverlay>> _tooltips;
    static runtime::Ref<platform::Sprite> _container;
};

}  // namespace velder
