#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "velder/group/VwTypedGroup.h"
#include "velder/system/debug/Window.h"
#include "velder/system/debug/interaction/tools/Tool.h"

namespace platform {
class BitmapData;
class DisplayObject;
class Graphics;
class KeyboardEvent;
class MouseEvent;
}  // namespace platform

namespace velder {

class VwObject;
class VwPoint;
class VwPointer;
class VwRect;
class VwState;

// The debugger's "Tools" window: a tool bar over the game through which the pointer picks game
// objects and the tools move or kill them. It keeps the selection, the pointer's buttons and world
// position and the keys, all read from the platform's events, and the tools' cursors. It runs only
// while the debugger and the window are shown; each update that runs is one turn.
class Interaction : public Window {
public:
    RUNTIME_CLASS(Interaction)

    using Items = std::vector<runtime::Ref<VwObject>>;

    explicit Interaction(runtime::Ref<platform::Sprite> container = nullptr);
    ~Interaction() override;
    // The window, then the tools, the cursors and every listener.
    void init() override;

    runtime::Ref<Tool> activeTool;
    runtime::Ref<VwTypedGroup<VwObject>> selectedItems;
    // The pointer in world coordinates, at the centre of the active cursor.
    runtime::Ref<VwPoint> velderPointer;
    bool pointerJustPressed = false;
    bool pointerJustReleased = false;
    bool pointerPressed = false;

    void addTool(const runtime::Ref<Tool>& tool);
    // Stops every listener, releases the tools and the selection, then the window's own parts.
    void destroy() override;
    bool isActive() const;
    void update() override;
    void postDraw();
    // The shared vector surface when the engine renders by blitting; null with tiles.
    runtime::Ref<platform::Graphics> getDebugGraphics();
    void drawItemsSelection();
    runtime::Ref<Tool> getTool(const runtime::ClassInfo* toolClass) const;
    void toggleVisible() override;
    void registerCustomCursor(const std::string& name, platform::BitmapData* image);
    void updateCustomCursors();
    void saveSystemCursorInfo();
    void restoreSystemCursor();
    // The active tool again leaves none active; a tool without a button is activated without one.
    void setActiveTool(const runtime::Ref<Tool>& tool);
    void setSystemCursorVisibility(bool value);
    void setToolsCursorVisibility(bool value);
    void clearSelection();
    bool keyPressed(int32_t keyCode) const;
    // True for one turn: the second update after the key's release.
    bool keyJustPressed(int32_t keyCode) const;
    // Appends the visible, existing sprites of the state and its open sub-states that overlap
    // the area strictly, topmost first.
    void findItemsWithinState(Items& items, const runtime::Ref<VwState>& state, const runtime::Ref<VwRect>& area);
    void findItemsWithinArea(Items& items, const VwGroup::MemberList& members, const runtime::Ref<VwRect>& area);

private:
    void handleDebuggerVisibilityChanged();
    void updateMouse(platform::MouseEvent& event);
    void handleMouseClick(platform::MouseEvent& event);
    static bool belongsToDebugger(const platform::DisplayObject* object);
    void handleMouseInDebugger(platform::MouseEvent& event);
    void handleKeyEvent(platform::KeyboardEvent& event);
    // The list arguments by name are dynamic arrays that receive the items.
    void findItemsWithinStateByName(const runtime::Ref<runtime::Array>& items, const runtime::Ref<VwState>& state,
                                    const runtime::Ref<VwRect>& area);
    void findItemsWithinAreaByName(const runtime::Ref<runtime::Array>& items, const VwGroup::MemberList& members,
                                   const runtime::Ref<VwRect>& area);

    runtime::Ref<platform::Sprite> _container;
    runtime::Ref<platform::Sprite> _customCursor;
    std::vector<runtime::Ref<Tool>> _tools;
    int32_t _turn = 2;
    std::unordered_map<int32_t, bool> _keysDown;
    std::unordered_map<int32_t, int32_t> _keysUp;
    bool _wasMouseVisible = false;
    bool _wasUsingSystemCursor = false;
    bool _debuggerInteraction = false;
    runtime::Ref<VwPointer> _velderPointer;
};

}  // namespace velder

namespace runtime {

// The key tables by name: a record from each key code (as text) to its value.
template <class V>
struct Convert<std::unordered_map<int32_t, V>,
               std::enable_if_t<std::is_same_v<V, bool> || std::is_same_v<V, int32_t>>> {
    using Table = std::unordered_map<int32_t, V>;
    static Dynamic to(const Table& table) {
        auto record = make<Record>();
        for (const auto& [code, value] : table) record->set(std::to_string(code), Convert<V>::to(value));
        return record;
    }
    static Table from(const Dynamic& v) {
        Table table;
        if (auto record = v.asRecord())
            for (const auto& [key, value] : record->fields())
                if (auto code = parseInt(key)) table[*code] = Convert<V>::from(value);
        return table;
    }
    static Table missing() { return {}; }
};

}  // namespace runtime
