#pragma once
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/IBitmapDrawable.h"
#include "platform/display/Transform.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

// Anything on the display list: a position, scale, rotation, alpha and colour transform
// relative to its parent, and content that draws itself into a bitmap.
class DisplayObject : public EventDispatcher, public IBitmapDrawable {
public:
    RUNTIME_CLASS(DisplayObject)

    DisplayObject();
    ~DisplayObject() override;

    std::string name;

    double get_x() const { return x_; }
    void set_x(double v) { x_ = v; }
    double get_y() const { return y_; }
    void set_y(double v) { y_ = v; }
    double get_scaleX() const { return scaleX_; }
    void set_scaleX(double v) { scaleX_ = v; }
    double get_scaleY() const { return scaleY_; }
    void set_scaleY(double v) { scaleY_ = v; }
    // Degrees, read back in -180..180.
    double get_rotation() const { return rotation_; }
    void set_rotation(double degrees);
    // Not clamped: values above 1 brighten translucent content, below 0 hide it.
    double get_alpha() const { return alpha_; }
    void set_alpha(double v) { alpha_ = v; }
    bool get_visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    BlendMode get_blendMode() const { return blendMode_; }
    void set_blendMode(BlendMode v) { blendMode_ = v; }

    // The extent in the parent's space; setting one scales the object to it.
    double get_width() const;
    void set_width(double v);
    double get_height() const;
    void set_height(double v);

    DisplayObjectContainer* get_parent() const { return parent_; }
    virtual Stage* get_stage() const { return stage_; }
    // The top of the tree this object is in (the stage once on it).
    DisplayObject* get_root() const;

    // A copy: change it, then assign it back. Content is shifted by its origin and clipped to its size.
    runtime::Ref<Rectangle> get_scrollRect() const;
    void set_scrollRect(const runtime::Ref<Rectangle>& rect);

    // The transform's matrix and colour transform; reading gives copies, assigning copies in.
    runtime::Ref<Transform> get_transform();
    Matrix get_matrix() const;
    void set_matrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void set_colorTransform(const ColorTransform& ct) { colorTransform_ = ct; }

    // Kept for whoever reads them back; the software renderer applies no filters.
    runtime::Dynamic get_filters() const { return filters_; }
    void set_filters(const runtime::Dynamic& v) { filters_ = v; }

    // The pointer in this object's space.
    double get_mouseX() const;
    double get_mouseY() const;

    // Bounds of this object and its children in another object's space (null: the stage's).
    Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // This object's space to the stage's (to the tree's top when off stage).
    Matrix concatenatedMatrix() const;

    void recordInto(render::DrawList& list, const DrawState& state) override;
    // How this object draws inside a parent drawn with `state`; none when it draws nothing, hidden
    // or clipped away.
    std::optional<DrawState> stateWithin(const DrawState& state) const;

    // Sends an enter-frame event to every display object listening for it, on a stage or not,
    // in the order they started listening.
    static void broadcastEnterFrame(Event& event);

    std::string toString() const override;

protected:
    EventDispatcher* eventParent() const override;
    void listenersChanged(const std::string& type) override;

    // Own content in local space, before children; none by default.
    virtual std::optional<Rectangle> contentBounds() const { return std::nullopt; }
    // Local bounds of content and children.
    virtual std::optional<Rectangle> localBounds() const { return contentBounds(); }
    // Records own content (and, for containers, the children) with `state` already this object's.
    virtual void render(render::DrawList& list, const DrawState& state) = 0;

    // The deepest object whose content is under a point of the parent's space, or null.
    DisplayObject* hitTest(const Point& parentPoint);
    // The same for a point of this object's own (scrolled) space; containers try their children first.
    virtual DisplayObject* hitLocal(const Point& local);
    // Local bounds as seen from outside: the scroll rectangle's size when there is one.
    std::optional<Rectangle> visibleLocalBounds() const;

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    void setStage(Stage* stage);

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    BlendMode blendMode_ = BlendMode::NORMAL;
    std::optional<Rectangle> scrollRect_;
    ColorTransform colorTransform_;
    runtime::Dynamic filters_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    bool hearsEnterFrame_ = false;
};

}  // namespace platform
