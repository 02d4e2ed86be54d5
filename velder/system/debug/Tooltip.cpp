/*
 * Keeps the debugger's tooltips in static storage. init sets the container, add makes an overlay
 * for a target and places it there, and remove finds the first overlay whose owner is the target,
 * drops it from the list and destroys it.
 */
#include "velder/system/debug/Tooltip.h"

#include "velder/system/debug/TooltipOverlay.h"

namespace velder {

using runtime::Ref;

std::vector<Ref<TooltipOverlay>> Tooltip::_tooltips;
Ref<platform::Sprite> Tooltip::_container;

void Tooltip::init(const Ref<platform::Sprite>& container) { _container = container; }

void Tooltip::add(const Ref<platform::Sprite>& target, const std::string& text) {
    if (!target) return;  // the overlay listens to its target
    auto overlay = runtime::make<TooltipOverlay>(target, text);
    // Without a container the overlay is kept in the list but attached to nothing.
    if (_container) _container->addChild(overlay);
    _tooltips.push_back(overlay);
}

bool Tooltip::remove(const Ref<platform::Sprite>& target) {
    const size_t count = _tooltips.size();
    for (size_t i = 0; i < count && i < _tooltips.size(); ++i) {
        const Ref<TooltipOverlay> tooltip = _tooltips[i];
        if (!tooltip || tooltip->owner != target) continue;
        // The entry is erased before destroy, which clears owner, and the loop returns at once, so
        // only one overlay per call goes.
        _tooltips.erase(_tooltips.begin() + static_cast<std::ptrdiff_t>(i));
        tooltip->destroy();
        return true;
    }
    return false;
}

RUNTIME_DEFINE_CLASS(Tooltip) {
    return runtime::ClassBuilder<Self>("velder.system.debug.Tooltip", &runtime::Object::staticClass())
        .staticField(RT(_tooltips))
        .staticField(RT(_container))
        .staticFunction(RT(init))
        .staticFunction(RT(add))
        .staticFunction(RT(remove));
}

}  // namespace velder
