#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "velder/VwBasic.h"
#include "velder/VwCamera.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/VwAxes.h"

namespace velder {

class VwPath;

// A positioned object of the world: a rectangle, a rotation, linear and angular motion,
// health, collision sides and the contacts that separation records. It draws nothing.
// Build it with runtime::make: the position and size go through the most-derived setters
// and initVars, as a subclass expects of its construction.
class VwObject : public VwBasic {
protected:
    // First, beside the base's flags: the state every update and draw reads.
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
    double angle_ = 0;
    std::optional<bool> pixelPerfectRender_;
    bool moves_ = true;
    bool immovable_ = false;
    int32_t allowCollisions_ = ANY;
    runtime::Ref<VwPath> path_;

public:
    RUNTIME_CLASS(VwObject)

    // Side masks of touching, wasTouching, allowCollisions and a sprite's facing.
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0x0000;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

    // What initVars gives pixelPerfectPosition.
    static inline bool defaultPixelPerfectPosition = false;
    // The slack separation adds to the largest overlap it accepts.
    static inline double SEPARATE_BIAS = 4;

    explicit VwObject(double x = 0, double y = 0, double width = 0, double height = 0);
    ~VwObject() override;
    // Sends the constructor's position and size through the setters, then initVars.
    void init() override;

    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Null: the camera decides (isPixelPerfectRender).
    std::optional<bool> pixelPerfectRender() const { return pixelPerfectRender_; }
    bool pixelPerfectPosition = true;
    double angle() const { return angle_; }
    bool moves() const { return moves_; }
    bool immovable() const { return immovable_; }
    // What an update reads lies together, after the position: the angular motion, then the
    // object's own points (parts, inside it: see runtime::Part).
    int32_t touching = NONE;
    int32_t wasTouching = NONE;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    runtime::Part<VwPoint> velocity{*this};
    runtime::Part<VwPoint> acceleration{*this};
    runtime::Part<VwPoint> drag{*this};
    runtime::Part<VwPoint> maxVelocity{*this, 10000, 10000};
    runtime::Part<VwPoint> last{*this};
    runtime::Part<VwPoint> scrollFactor{*this, 1, 1};
    double mass = 1;
    double elasticity = 0;
    double health = 1;
    int32_t allowCollisions() const { return allowCollisions_; }
    bool collisonXDrag = true;
    const runtime::Ref<VwPath>& path() const { return path_; }

    virtual void initVars();
    void initMotionVars();
    void destroy() override;
    // Records last, steps an active path, integrates the motion, rolls touching over.
    void update(double elapsed) override;
    // Each velocity changes in two half-steps around the move, so the position advances
    // by the average of the old and new velocity.
    void updateMotion(double elapsed);
    void draw() override {}

    // Strict on every edge, against VwG.worldBounds.
    bool inWorldBounds();
    // (x, y) minus the camera's scroll times the scroll factor; the position part is
    // floored when pixelPerfectPosition. A missing point comes from the pool, a missing
    // camera is VwG.camera.
    runtime::Ref<VwPoint> getScreenPosition(runtime::Ref<VwPoint> point = nullptr,
                                            runtime::Ref<VwCamera> camera = nullptr);
    // The same as a pair of numbers, for the draw, which keeps no point.
    std::pair<double, double> screenPosition(const VwCamera& camera) const;
    runtime::Ref<VwPoint> getPosition(runtime::Ref<VwPoint> point = nullptr);
    runtime::Ref<VwPoint> getMidpoint(runtime::Ref<VwPoint> point = nullptr);
    runtime::Ref<VwRect> getHitbox(runtime::Ref<VwRect> rect = nullptr);
    // Back to life at a new position, at rest, without contacts.
    virtual void reset(double x, double y);
    // Strictly inside the camera's visible area (its view offsets).
    virtual bool isOnScreen(const runtime::Ref<VwCamera>& camera = nullptr);
    bool isPixelPerfectRender(const runtime::Ref<VwCamera>& camera = nullptr) const;
    bool isTouching(int32_t direction) const { return (touching & direction) > NONE; }
    bool justTouched(int32_t direction) const {
        return (touching & direction) > NONE && (wasTouching & direction) <= NONE;
    }
    void hurt(double damage);
    // Centres on the game's area along the axes (both when null).
    VwObject* screenCenter(runtime::Ref<VwAxes> axes = nullptr);
    virtual void setPosition(double x = 0, double y = 0);
    void setSize(double width, double height);
    // The screen rectangle on that camera, in this object's own scratch rectangle.
    runtime::Ref<VwRect> getBoundingBox(const runtime::Ref<VwCamera>& camera);
    // Whether this object overlaps another object, any member of a group (searched
    // recursively, first hit wins) or a tilemap; strict on every edge. In screen space
    // both objects are placed by their own scroll factors on the camera (VwG.camera).
    virtual bool overlaps(runtime::Ref<VwBasic> objectOrGroup, bool inScreenSpace = false,
                          runtime::Ref<VwCamera> camera = nullptr);
    // As overlaps with this object standing at (x, y); screen space ignores the position.
    virtual bool overlapsAt(double x, double y, runtime::Ref<VwBasic> objectOrGroup, bool inScreenSpace = false,
                            runtime::Ref<VwCamera> camera = nullptr);
    // The left and top edges belong to the object, the right and bottom ones do not.
    // The screen-space point is scrolled fully, whatever the scroll factor.
    virtual bool overlapsPoint(runtime::Ref<VwPoint> point, bool inScreenSpace = false,
                               runtime::Ref<VwCamera> camera = nullptr);
    // The member callbacks that overlaps and overlapsAt hand to VwTypedGroup::overlaps.
    bool overlapsCallback(runtime::Ref<VwBasic> objectOrGroup, double x, double y, bool inScreenSpace,
                          runtime::Ref<VwCamera> camera);
    bool overlapsAtCallback(runtime::Ref<VwBasic> objectOrGroup, double x, double y, bool inScreenSpace,
                            runtime::Ref<VwCamera> camera);

    // A separation-shaped callback: two objects in, whether it did anything out.
    using ObjectCallback = runtime::Function<bool(runtime::Ref<VwObject>, runtime::Ref<VwObject>)>;
    // A tilemap's test of an object against its colliding tiles, to which the overlap and
    // separation tests hand a pair with a tilemap; a plain object has no tiles.
    virtual bool overlapsWithCallback(runtime::Ref<VwObject>, ObjectCallback = nullptr, bool = false,
                                      runtime::Ref<VwPoint> = nullptr) {
        return false;
    }

    // Swept, per-axis separation of two overlapping objects (horizontal first): pushes them
    // apart by at most one update's motion plus SEPARATE_BIAS, exchanges their velocities
    // by mass and elasticity and records the touching sides. True when either axis moved.
    static bool separate(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2);
    static bool separateX(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2);
    static bool separateY(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2);
    // The overlap to resolve on one axis (0 for none), setting the touching flags.
    static double computeOverlapX(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2,
                                  bool limitOverlap = true);
    static double computeOverlapY(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2,
                                  bool limitOverlap = true);
    // The touching flags of separation, without the depth limit and without moving anything.
    static bool updateTouchingFlags(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2);
    static bool updateTouchingFlagsX(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2);
    static bool updateTouchingFlagsY(runtime::Ref<VwObject> object1, runtime::Ref<VwObject> object2);

    // "(x: 1 | y: 2 | w: 3 | h: 4 | visible: true | velocity: (x: 0 | y: 0))"
    std::string toString() const override;

    virtual double set_x(double value) { return x_ = value; }
    virtual double set_y(double value) { return y_ = value; }
    virtual double set_width(double value) { return width_ = value; }
    virtual double set_height(double value) { return height_ = value; }
    virtual double get_width() const { return width_; }
    virtual double get_height() const { return height_; }
    bool get_solid() const { return (allowCollisions_ & ANY) > NONE; }
    virtual bool set_solid(bool value);
    virtual double set_angle(double value) { return angle_ = value; }
    virtual bool set_moves(bool value) { return moves_ = value; }
    virtual bool set_immovable(bool value) { return immovable_ = value; }
    virtual bool set_pixelPerfectRender(bool value);
    int32_t set_allowCollisions(int32_t value) { return allowCollisions_ = value; }
    runtime::Ref<VwPath> set_path(runtime::Ref<VwPath> value);

protected:
    // Scratch values of the screen-space computations, which subclasses that draw for themselves use too.
    runtime::Part<VwPoint> _point{*this};
    runtime::Part<VwRect> _rect{*this};

private:
    // The separation code computes overlaps in the two shared scratch boxes.
    friend struct SeparationScratch;

    static runtime::Ref<VwRect> _firstSeparateVwRect;
    static runtime::Ref<VwRect> _secondSeparateVwRect;
};

}  // namespace velder

// A caller of path or set_path destroys the path reference; the path steers an object, so its header
// comes after the class.
#include "velder/objectUtil/VwPath.h"
