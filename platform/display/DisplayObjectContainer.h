#pragma once
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

// A display object with children, drawn in order (the last on top).
class DisplayObjectContainer : public InteractiveObject {
public:
    RUNTIME_CLASS(DisplayObjectContainer)

    ~DisplayObjectContainer() override;

    // When false the children never become the target of pointer events; this container does.
    bool mouseChildren = true;

    // Adding a child that is already here moves it to the top; a child of another container
    // leaves that one first. Adding this container or one of its ancestors raises an error.
    runtime::Ref<DisplayObject> addChild(const runtime::Ref<DisplayObject>& child);
    runtime::Ref<DisplayObject> addChildAt(const runtime::Ref<DisplayObject>& child, int index);
    runtime::Ref<DisplayObject> removeChild(const runtime::Ref<DisplayObject>& child);
    runtime::Ref<DisplayObject> removeChildAt(int index);
    runtime::Ref<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const runtime::Ref<DisplayObject>& child) const;
    void setChildIndex(const runtime::Ref<DisplayObject>& child, int index);
    // This container or any object below it.
    bool contains(const runtime::Ref<DisplayObject>& object) const;
    int get_numChildren() const { return static_cast<int>(children_.size()); }

protected:
    std::optional<Rectangle> localBounds() const override;
    void render(render::DrawList& list, const DrawState& state) override;
    // Own content beneath the children (a sprite's graphics).
    virtual void renderContent(render::DrawList&, const DrawState&) {}
    DisplayObject* hitLocal(const Point& local) override;

private:
    void checkIndex(int index, int size) const;
    // Detaches without events (the caller sends them).
    void detach(DisplayObject* child);

    std::vector<runtime::Ref<DisplayObject>> children_;
};

}  // namespace platform
