/*
 * Runs the debugger's tool window. It owns the tools, turns stage mouse and key events into input
 * that the tools read, and draws the outlines of selected objects after the game has drawn. init
 * creates the custom cursor layer, adds the Pointer, Mover and Eraser tools, and subscribes to the
 * stage, the container, the draw signal and the debugger's visibility; destroy removes each of
 * these again. Each update call runs the tools on the flags set by events since the previous call,
 * then clears them and advances _turn. The cursor switches between the system cursor and per-tool
 * sprites matched to tools by name.
 */
#include "velder/system/debug/interaction/Interaction.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/VwSubState.h"
#include "velder/effects/VwSpriteUtil.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/input/mouse/VwPointer.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/debug/VwDebugger.h"
#include "velder/system/debug/interaction/tools/Eraser.h"
#include "velder/system/debug/interaction/tools/Mover.h"
#include "velder/system/debug/interaction/tools/Pointer.h"
#include "velder/system/debug/interaction/tools/Tool.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/scaleModes/BaseScaleMode.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using platform::KeyboardEvent;
using platform::MouseEvent;
using runtime::make;
using runtime::Ref;

namespace {

// Does nothing when there is no mouse object.
void setUseSystemCursor(bool value) {
    if (const auto& mouse = VwG::mouse()) mouse->set_useSystemCursor(value);
}

// init and destroy both build the post-draw listener here, so the binding given to remove is made
// the same way as the one given to add.
runtime::Function<void()> postDrawListener(Interaction* interaction) {
    return runtime::bindMethod<void()>(interaction, &Interaction::postDraw);
}

}  // namespace

Interaction::Interaction(Ref<platform::Sprite> container)
    : Window("Tools", make<GraphicInteractive>().get(), 40, 25, false, nullptr, false),
      _container(std::move(container)) {
    // _velderPointer turns stage positions into game positions; velderPointer holds that position
    // shifted for the active tool's cursor.
    _velderPointer = make<VwPointer>();
    velderPointer = make<VwPoint>();
    selectedItems = make<VwTypedGroup<VwObject>>();
}

Interaction::~Interaction() = default;

void Interaction::init() {
    Window::init();
    reposition(2, 100);
    _customCursor = make<platform::Sprite>();
    // The cursor layer follows the mouse, so it is kept from catching mouse events meant for what
    // lies under it.
    _customCursor->mouseEnabled = false;
    // Without a container the cursor layer is never on screen, but registerCustomCursor still adds
    // cursors to it.
    if (_container) _container->addChild(_customCursor);
    // This order sets the tools' button places and the order in which getTool searches.
    addTool(make<Pointer>());
    addTool(make<Mover>());
    addTool(make<Eraser>());
    // Each subscription here is undone in destroy, which builds the same bindings.
    if (VwG::signals) VwG::signals->postDraw.add(postDrawListener(this));
    if (VwG::debugger)
        VwG::debugger->visibilityChanged.add(
            runtime::bindMethod<void()>(this, &Interaction::handleDebuggerVisibilityChanged));
    if (platform::Stage* stage = platform::Lib::stage()) {
        stage->addEventListener(MouseEvent::MOUSE_MOVE, platform::eventListener(this, &Interaction::updateMouse));
        stage->addEventListener(MouseEvent::MOUSE_DOWN, platform::eventListener(this, &Interaction::handleMouseClick));
        stage->addEventListener(MouseEvent::MOUSE_UP, platform::eventListener(this, &Interaction::handleMouseClick));
        stage->addEventListener(KeyboardEvent::KEY_DOWN, platform::eventListener(this, &Interaction::handleKeyEvent));
        stage->addEventListener(KeyboardEvent::KEY_UP, platform::eventListener(this, &Interaction::handleKeyEvent));
    }
    // Mouse over and out on the container tell whether the pointer is over the debugger itself.
    if (_container) {
        _container->addEventListener(MouseEvent::MOUSE_OVER,
                                     platform::eventListener(this, &Interaction::handleMouseInDebugger));
        _container->addEventListener(MouseEvent::MOUSE_OUT,
                                     platform::eventListener(this, &Interaction::handleMouseInDebugger));
    }
}

void Interaction::handleDebuggerVisibilityChanged() {
    // Showing the debugger saves the cursor state that hiding it restores.
    if (VwG::debugger && VwG::debugger->visible())
        saveSystemCursorInfo();
    else
        restoreSystemCursor();
}

void Interaction::updateMouse(MouseEvent& event) {
    double offsetX = 0, offsetY = 0;
    // The cursor is shifted by half its size in game units: a 16-pixel-wide cursor at scale 2
    // moves 4 to the right.
    if (activeTool && activeTool->cursor && VwG::scaleMode()) {
        const auto& scale = VwG::scaleMode()->scale;
        offsetX = activeTool->cursor->get_width() / scale->x() * 0.5;
        offsetY = activeTool->cursor->get_height() / scale->y() * 0.5;
    }
    _customCursor->set_x(event.stageX + offsetX);
    _customCursor->set_y(event.stageY + offsetY);
    _velderPointer->setGlobalScreenPositionUnsafe(event.stageX, event.stageY);
    velderPointer->set_x(_velderPointer->x + offsetX);
    velderPointer->set_y(_velderPointer->y + offsetY);
}

void Interaction::handleMouseClick(MouseEvent& event) {
    const bool down = event.type == MouseEvent::MOUSE_DOWN;
    // A press on any part of the debugger is ignored, so clicking its windows is not a tool press.
    // Releases always count, so pointerPressed cannot stay set.
    if (down && belongsToDebugger(dynamic_cast<const platform::DisplayObject*>(event.target.get()))) return;
    // Both just-flags stay set until the next active update clears them.
    pointerJustPressed = down;
    pointerJustReleased = event.type == MouseEvent::MOUSE_UP;
    if (pointerJustPressed)
        pointerPressed = true;
    else if (pointerJustReleased)
        pointerPressed = false;
}

bool Interaction::belongsToDebugger(const platform::DisplayObject* object) {
    // Walks up the parents from the target; a null target is not part of the debugger.
    for (; object; object = object->get_parent())
        if (dynamic_cast<const VwDebugger*>(object)) return true;
    return false;
}

void Interaction::handleMouseInDebugger(MouseEvent& event) {
    // While the window is inactive, _debuggerInteraction keeps its last value.
    if (!isActive()) return;
    _debuggerInteraction = event.type == MouseEvent::MOUSE_OVER;
    // The event is not passed on to further listeners along its path.
    event.stopPropagation();
}

void Interaction::handleKeyEvent(KeyboardEvent& event) {
    if (event.type == KeyboardEvent::KEY_DOWN) {
        // A key stays down until its key-up event arrives.
        _keysDown[event.keyCode] = true;
    } else if (event.type == KeyboardEvent::KEY_UP) {
        _keysDown[event.keyCode] = false;
        // The release remembers the turn it came in, which keyJustPressed compares against later.
        _keysUp[event.keyCode] = _turn;
    }
}

void Interaction::addTool(const Ref<Tool>& tool) {
    if (!tool) return;
    // Each tool is initialised with this window before it is stored.
    tool->init(this);
    _tools.push_back(tool);
    // A tool without a button is still kept and can be activated, but it takes no place in the
    // window.
    if (!tool->button) return;
    const int32_t count = static_cast<int32_t>(_tools.size());
    // Buttons sit 20 pixels apart in the order added: the first at x 10, the second at 30, the
    // third at 50. count includes button-less tools, so those leave a gap.
    tool->button->set_x(20 * count - 10);
    tool->button->set_y(20);
    addChild(tool->button);
    // The window is at least 55 wide: one or two tools give 55, three give 60.
    resize(std::max(20 * count, 55), 35);
}

void Interaction::destroy() {
    if (VwG::signals) VwG::signals->postDraw.remove(postDrawListener(this));
    if (VwG::debugger)
        VwG::debugger->visibilityChanged.remove(
            runtime::bindMethod<void()>(this, &Interaction::handleDebuggerVisibilityChanged));
    if (platform::Stage* stage = platform::Lib::stage()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, platform::eventListener(this, &Interaction::updateMouse));
        stage->removeEventListener(MouseEvent::MOUSE_DOWN,
                                   platform::eventListener(this, &Interaction::handleMouseClick));
        stage->removeEventListener(MouseEvent::MOUSE_UP, platform::eventListener(this, &Interaction::handleMouseClick));
        stage->removeEventListener(KeyboardEvent::KEY_DOWN,
                                   platform::eventListener(this, &Interaction::handleKeyEvent));
        stage->removeEventListener(KeyboardEvent::KEY_UP, platform::eventListener(this, &Interaction::handleKeyEvent));
    }
    if (_container) {
        _container->removeEventListener(MouseEvent::MOUSE_OVER,
                                        platform::eventListener(this, &Interaction::handleMouseInDebugger));
        _container->removeEventListener(MouseEvent::MOUSE_OUT,
                                        platform::eventListener(this, &Interaction::handleMouseInDebugger));
        _container = nullptr;  // it may hold this window
    }
    if (_customCursor) {
        // The cursor layer is taken out of whatever parent holds it.
        if (auto* parent = _customCursor->get_parent()) parent->removeChild(_customCursor);
        _customCursor = nullptr;
    }
    // activeTool is cleared after the tools are destroyed, so it no longer refers to one of them.
    VwDestroyUtil::destroyArray(&_tools);
    activeTool = nullptr;
    selectedItems = VwDestroyUtil::destroy(selectedItems);
    velderPointer = VwDestroyUtil::destroy(velderPointer);
    // After this, no key reads as held.
    _keysDown.clear();
    _keysUp.clear();
    // The window's own parts and its dragging listeners go too, so nothing of it reacts any more.
    Window::destroy();
}

// The window is active only while the debugger exists and is shown and the window itself is
// visible.
bool Interaction::isActive() const { return VwG::debugger && VwG::debugger->visible() && get_visible(); }

void Interaction::update() {
    // While inactive, tools do not update, _turn stops, and the just-flags keep their values until
    // the next active update.
    if (!isActive()) return;
    updateCustomCursors();
    for (size_t i = 0; i < _tools.size(); ++i) _tools[i]->update();
    ++_turn;
    // The flags are cleared after the tools ran, so each press or release is seen by exactly one
    // round of tool updates.
    pointerJustPressed = pointerJustReleased = false;
}

void Interaction::postDraw() {
    if (!isActive()) return;
    // Tools draw first, then the selection outlines.
    for (size_t i = 0; i < _tools.size(); ++i) _tools[i]->draw();
    drawItemsSelection();
}

Ref<platform::Graphics> Interaction::getDebugGraphics() {
    // Until the sprite utilities first draw there is no shared surface.
    if (!VwG::renderBlit || !VwSpriteUtil::flashGfx) return nullptr;
    // Each call wipes the shared surface before handing it out.
    VwSpriteUtil::flashGfx->clear();
    return VwSpriteUtil::flashGfx;
}

void Interaction::drawItemsSelection() {
    const auto surface = getDebugGraphics();
    // Nothing is drawn without a surface, a selection or its member list.
    if (!surface || !selectedItems || !selectedItems->members) return;
    // The cameras keep no blit buffer here: the outlines stay on the shared surface.
    for (const auto& member : *selectedItems->members) {
        auto object = runtime::cast<VwObject>(member);
        // Only selected members that are game objects currently on screen get an outline.
        if (!object || !object->isOnScreen()) continue;
        surface->lineStyle(0.9, 0xFF0000);
        // Subtracting the camera scroll turns world positions into screen positions: an object at
        // x 300 with the camera scrolled to 100 is outlined at x 200.
        surface->drawRect(object->x() - VwG::camera->scroll->x(), object->y() - VwG::camera->scroll->y(),
                          object->width(), object->height());
    }
}

Ref<Tool> Interaction::getTool(const runtime::ClassInfo* toolClass) const {
    // Returns the first tool, in the order added, whose class is toolClass or derives from it;
    // returns null when none matches or no class is given.
    if (!toolClass) return nullptr;
    for (const auto& tool : _tools)
        if (tool && tool->classInfo().isSubclassOf(*toolClass)) return tool;
    return nullptr;
}

void Interaction::toggleVisible() {
    Window::toggleVisible();
    // Hiding the window also turns off the active tool and gives the cursor back; showing it does
    // nothing more.
    if (get_visible()) return;
    setActiveTool(nullptr);
    restoreSystemCursor();
}

void Interaction::registerCustomCursor(const std::string& name, platform::BitmapData* image) {
    // Ignored without an image or a cursor layer.
    if (!image || !_customCursor) return;
    auto cursor = make<platform::Sprite>();
    // Each cursor starts hidden; updateCustomCursors shows the one named like the active tool.
    cursor->set_visible(false);
    cursor->name = name;
    cursor->addChild(make<platform::Bitmap>(Ref<platform::BitmapData>(image)));
    _customCursor->addChild(cursor);
}

void Interaction::updateCustomCursors() {
    // The system cursor is used when no tool is active, the pointer is over the debugger, or the
    // tool has no cursor; the custom sprites are then left as they were.
    if (!activeTool || _debuggerInteraction || !activeTool->cursor) {
        setUseSystemCursor(true);
        return;
    }
    if (!_customCursor) return;
    for (int i = 0; i < _customCursor->get_numChildren(); ++i) {
        const auto cursor = _customCursor->getChildAt(i);
        // Only cursors whose name equals the tool's name are shown; with no match, all are hidden.
        cursor->set_visible(cursor->name == activeTool->getName());
    }
}

void Interaction::saveSystemCursorInfo() {
    if (!VwG::mouse()) return;
    // Records what restoreSystemCursor will put back.
    _wasMouseVisible = VwG::mouse()->visible();
    _wasUsingSystemCursor = VwG::mouse()->useSystemCursor();
}

void Interaction::restoreSystemCursor() {
    if (const auto& mouse = VwG::mouse()) {
        mouse->set_useSystemCursor(_wasUsingSystemCursor);
        mouse->set_visible(_wasMouseVisible);
    }
    // The tool cursors are hidden as well, whatever was saved.
    if (_customCursor) _customCursor->set_visible(false);
}

void Interaction::setActiveTool(const Ref<Tool>& tool) {
    Ref<Tool> next = tool;
    // The current tool is always deactivated first, and its button goes back to toggled true,
    // which here marks a tool not in use.
    if (activeTool) {
        activeTool->deactivate();
        if (activeTool->button) activeTool->button->set_toggled(true);
    }
    // Choosing the active tool again turns it off: with Mover active, setActiveTool with Mover
    // leaves no tool active.
    if (next == activeTool) next = nullptr;
    activeTool = next;
    if (!next) {
        // With no tool, the system cursor returns and the tool cursors hide.
        setSystemCursorVisibility(true);
        return;
    }
    // Using a tool hides the system cursor and shows the cursor layer before the tool is
    // activated.
    setUseSystemCursor(false);
    if (_customCursor) _customCursor->set_visible(true);
    // A tool without a button (the Eraser) is activated all the same.
    if (next->button) next->button->set_toggled(false);
    next->activate();
    // This runs after activate, so the cursor matches the new tool at once rather than on the next
    // update.
    updateCustomCursors();
}

void Interaction::setSystemCursorVisibility(bool value) {
    setUseSystemCursor(value);
    // The system cursor and the tool cursors are always shown as opposites here.
    if (_customCursor) _customCursor->set_visible(!value);
}

void Interaction::setToolsCursorVisibility(bool value) {
    // The system cursor is turned off whether the tool cursors are shown or hidden.
    setUseSystemCursor(false);
    if (!_customCursor) return;
    _customCursor->set_visible(value);
    if (value) return;
    // Hiding also hides each registered cursor, so the next updateCustomCursors call decides which
    // one shows again.
    for (int i = 0; i < _customCursor->get_numChildren(); ++i) _customCursor->getChildAt(i)->set_visible(false);
}

void Interaction::clearSelection() {
    if (selectedItems) selectedItems->clear();
}

bool Interaction::keyPressed(int32_t keyCode) const {
    const auto it = _keysDown.find(keyCode);
    // Keys never seen read as not held.
    return it != _keysDown.end() && it->second;
}

bool Interaction::keyJustPressed(int32_t keyCode) const {
    const auto it = _keysUp.find(keyCode);
    // True when the key's last release came one turn before the current one, so it holds for a
    // single active update. A key never released counts as released at turn 0.
    return _turn - (it == _keysUp.end() ? 0 : it->second) == 1;
}

void Interaction::findItemsWithinState(Items& items, const Ref<VwState>& state, const Ref<VwRect>& area) {
    if (!state || !area) return;
    // Searches the state's members, then its sub-state, and that one's sub-states in turn.
    if (state->members) findItemsWithinArea(items, *state->members, area);
    if (state->subState) findItemsWithinState(items, state->subState, area);
}

void Interaction::findItemsWithinArea(Items& items, const VwGroup::MemberList& members, const Ref<VwRect>& area) {
    if (!area) return;
    // Walks the members from last to first, so later members are listed first.
    for (size_t i = members.size(); i-- > 0;) {
        const Ref<VwBasic> member = members[i];
        // Null, invisible and non-existing members are skipped, along with everything inside such
        // a group.
        if (!member || !member->visible() || !member->exists()) continue;
        // Groups are searched through their own members instead of being hit-tested.
        if (const auto group = VwGroup::resolveGroup(member)) {
            if (group->members) findItemsWithinArea(items, *group->members, area);
        } else if (auto sprite = runtime::cast<VwSprite>(member)) {
            const double left = sprite->x(), top = sprite->y();
            const double right = left + sprite->get_width(), bottom = top + sprite->get_height();
            // Overlap is strict: a sprite from x 0 to 10 does not count for an area starting at x
            // 10. Members that are neither groups nor sprites are never listed.
            if (right > area->x && area->get_right() > left && bottom > area->y && area->get_bottom() > top)
                items.push_back(sprite);
        }
    }
}

void Interaction::findItemsWithinStateByName(const Ref<runtime::Array>& items, const Ref<VwState>& state,
                                             const Ref<VwRect>& area) {
    // The search runs even when items is null; its results are then dropped.
    Items found;
    findItemsWithinState(found, state, area);
    if (items)
        for (const auto& item : found) items->items.push_back(runtime::Dynamic(item));
}

void Interaction::findItemsWithinAreaByName(const Ref<runtime::Array>& items, const VwGroup::MemberList& members,
                                            const Ref<VwRect>& area) {
    Items found;
    findItemsWithinArea(found, members, area);
    if (items)
        for (const auto& item : found) items->items.push_back(runtime::Dynamic(item));
}

RUNTIME_DEFINE_CLASS(Interaction) {
    // The runtime sees the array-filling versions under the plain search names; the versions that
    // fill an Items list are not registered.
    return runtime::ClassBuilder<Self>("velder.system.debug.interaction.Interaction", &Window::staticClass())
        .constructor<Ref<platform::Sprite>>()
        .field(RT(activeTool))
        .field(RT(selectedItems))
        .field(RT(velderPointer))
        .field(RT(pointerJustPressed))
        .field(RT(pointerJustReleased))
        .field(RT(pointerPressed))
        .field(RT(_container))
        .field(RT(_customCursor))
        .field(RT(_tools))
        .field(RT(_turn))
        .field(RT(_keysDown))
        .field(RT(_keysUp))
        .field(RT(_wasMouseVisible))
        .field(RT(_wasUsingSystemCursor))
        .field(RT(_debuggerInteraction))
        .field(RT(_velderPointer))
        .staticFunction(RT(belongsToDebugger))
        .method(RT(handleDebuggerVisibilityChanged))
        .method(RT(addTool))
        .method(RT(destroy))
        .method(RT(isActive))
        .method(RT(update))
        .method(RT(postDraw))
        .method(RT(getDebugGraphics))
        .method(RT(drawItemsSelection))
        .method(RT(getTool))
        .method(RT(toggleVisible))
        .method(RT(registerCustomCursor))
        .method(RT(updateCustomCursors))
        .method(RT(saveSystemCursorInfo))
        .method(RT(restoreSystemCursor))
        .method(RT(setActiveTool))
        .method(RT(setSystemCursorVisibility))
        .method(RT(setToolsCursorVisibility))
        .method(RT(clearSelection))
        .method(RT(keyPressed))
        .method(RT(keyJustPressed))
        .method("findItemsWithinState", &Self::findItemsWithinStateByName)
        .method("findItemsWithinArea", &Self::findItemsWithinAreaByName);
}

}  // namespace velder
