#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Function.h"
#include "velder/VwSprite.h"
#include "velder/group/VwTypedGroup.h"

namespace velder {

// A sprite that owns a group of sprites and moves them as one. A sprite that enters is
// offset by the group's position, alpha, scroll factor, cameras and clip rectangle, and one
// that leaves is moved back; afterwards every change of the group's transforms is passed on
// to its members. The group's own sprite carries no graphic and is never drawn.
class VwTypedSpriteGroup : public VwSprite {
public:
    RUNTIME_CLASS(VwTypedSpriteGroup)

    using Member = runtime::Ref<VwSprite>;
    using SpriteGroup = VwTypedGroup<VwSprite>;

    explicit VwTypedSpriteGroup(double x = 0, double y = 0, int32_t maxSize = 0);

    runtime::Ref<SpriteGroup> group;  // null once destroyed

    VwGroup::MemberListRef get_members() const { return group ? group->members : nullptr; }
    int32_t get_length() const { return group ? group->length : 0; }
    int32_t get_maxSize() const { return group ? group->maxSize() : 0; }
    int32_t set_maxSize(int32_t size) { return group ? group->set_maxSize(size) : size; }

    // Members. add and insert offset a sprite only when the inner group takes it; remove
    // moves back only a member.
    Member add(const Member& sprite);
    Member insert(int32_t position, const Member& sprite);
    void preAdd(const Member& sprite);
    Member remove(const Member& sprite, bool splice = false);
    Member replace(const Member& oldObject, const Member& newObject);
    Member recycle(const runtime::ClassInfo* objectClass = nullptr, const VwGroup::MemberFactory& factory = nullptr,
                   bool force = false);
    void clear();
    void sort(const VwGroup::Comparison& comparison, int32_t order = -1);
    runtime::Ref<VwTypedGroupIterator> iterator(const VwGroup::MemberFilter& filter = nullptr);
    int32_t getFirstNull();
    VwGroup::Member getFirstExisting();
    VwGroup::Member getFirstAlive();
    VwGroup::Member getFirstDead();
    VwGroup::Member getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false);
    VwGroup::Member getRandom(int32_t startIndex = 0, int32_t length = 0);
    int32_t countLiving();
    int32_t countDead();
    void forEach(const VwGroup::MemberFunction& function, bool recurse = false);
    void forEachAlive(const VwGroup::MemberFunction& function, bool recurse = false);
    void forEachDead(const VwGroup::MemberFunction& function, bool recurse = false);
    void forEachExists(const VwGroup::MemberFunction& function, bool recurse = false);
    void forEachOfType(const runtime::ClassInfo* objectClass, const VwGroup::MemberFunction& function,
                       bool recurse = false);

    // Calls the function with each member and the value (by name: a function of two arguments).
    void transformChildren(const runtime::DynFunction& function, const runtime::Dynamic& value);
    // Calls the i-th function with each existing member and the i-th value.
    void multiTransformChildren(const std::vector<runtime::DynFunction>& functions, const std::vector<double>& values);

    // What a change of the group does to one member.
    void xTransform(const Member& sprite, double dx);
    void yTransform(const Member& sprite, double dy);
    void angleTransform(const Member& sprite, double dAngle);
    void alphaTransform(const Member& sprite, double factor);
    void facingTransform(const Member& sprite, int32_t facing);
    void flipXTransform(const Member& sprite, bool flipX);
    void flipYTransform(const Member& sprite, bool flipY);
    void movesTransform(const Member& sprite, bool moves);
    void pixelPerfectTransform(const Member& sprite, bool pixelPerfect);
    void gColorTransform(const Member& sprite, VwColor color);
    void blendTransform(const Member& sprite, std::optional<platform::BlendMode> blend);
    void immovableTransform(const Member& sprite, bool immovable);
    void visibleTransform(const Member& sprite, bool visible);
    void activeTransform(const Member& sprite, bool active);
    void solidTransform(const Member& sprite, bool solid);
    void aliveTransform(const Member& sprite, bool alive);
    void existsTransform(const Member& sprite, bool exists);
    void offsetTransform(const Member& sprite, const runtime::Ref<VwPoint>& offset);
    void originTransform(const Member& sprite, const runtime::Ref<VwPoint>& origin);
    void scaleTransform(const Member& sprite, const runtime::Ref<VwPoint>& scale);
    void scrollFactorTransform(const Member& sprite, const runtime::Ref<VwPoint>& scrollFactor);
    void clipRectTransform(const Member& sprite, const runtime::Ref<VwRect>& clipRect);
    void camerasTransform(const Member& sprite, const VwCameraListRef& cameras);

    // The group's own points pass every change on: the group watches them (onPartChanged), and
    // hears of each change of x or y and once more after a set of both.
    void offsetCallback(runtime::Ref<VwPoint> offset);
    void originCallback(runtime::Ref<VwPoint> origin);
    void scaleCallback(runtime::Ref<VwPoint> scale);
    void scrollFactorCallback(runtime::Ref<VwPoint> scrollFactor);

    // Life cycle and drawing go to the members.
    void initVars() override;
    void destroy() override;
    void kill() override;
    void revive() override;
    void update(double elapsed) override;
    void draw() override;
    runtime::Ref<VwSprite> clone() override;

    // Any member that exists and is visible.
    bool isOnScreen(const runtime::Ref<VwCamera>& camera = nullptr) override;
    bool overlapsPoint(runtime::Ref<VwPoint> point, bool inScreenSpace = false,
                       runtime::Ref<VwCamera> camera = nullptr) override;
    bool pixelsOverlapPoint(const runtime::Ref<VwPoint>& point, int32_t mask = 0xFF,
                            runtime::Ref<VwCamera> camera = nullptr) override;
    std::optional<std::vector<runtime::Ref<VwPoint>>> replaceColor(VwColor color, VwColor newColor,
                                                                   bool fetchPositions = false) override;
    // Revives, moves the existing members along, then resets every member to the position.
    void reset(double x, double y) override;
    void setPosition(double x = 0, double y = 0) override;

    // The graphic side does nothing on a sprite group.
    VwSprite* loadGraphicFromSprite(const runtime::Ref<VwSprite>& sprite) override;
    VwSprite* loadGraphic(const runtime::Dynamic& graphic, bool animated = false, int32_t width = 0, int32_t height = 0,
                          bool unique = false, const std::optional<std::string>& key = std::nullopt) override;
    VwSprite* loadRotatedGraphic(const runtime::Dynamic& graphic, int32_t rotations = 16, int32_t frame = -1,
                                 bool antiAliasing = false, bool autoBuffer = false,
                                 const std::optional<std::string>& key = std::nullopt) override;
    VwSprite* makeGraphic(int32_t width, int32_t height, VwColor color = 0xFFFFFFFF, bool unique = false,
                          const std::optional<std::string>& key = std::nullopt) override;
    void resetHelpers() override {}
    void stamp(const runtime::Ref<VwSprite>&, int32_t = 0, int32_t = 0) override {}
    void updateColorTransform() override {}
    void calcFrame(bool = false) override {}
    runtime::Ref<platform::BitmapData> get_pixels() const override { return nullptr; }
    runtime::Ref<platform::BitmapData> set_pixels(const runtime::Ref<platform::BitmapData>& pixels) override {
        return pixels;
    }
    runtime::Ref<VwFrame> set_frame(const runtime::Ref<VwFrame>& value) override { return value; }
    runtime::Ref<VwFramesCollection> set_frames(const runtime::Ref<VwFramesCollection>& value) override {
        return value;
    }

    // The extent of the members; 0 without any.
    double get_width() const override;
    double get_height() const override;
    double set_width(double value) override { return value; }
    double set_height(double value) override { return value; }

    // Setters that pass the change on.
    double set_x(double value) override;
    double set_y(double value) override;
    double set_angle(double value) override;
    double set_alpha(double value) override;
    int32_t set_facing(int32_t direction) override;
    bool set_flipX(bool value) override;
    bool set_flipY(bool value) override;
    bool set_moves(bool value) override;
    bool set_immovable(bool value) override;
    VwColor set_color(VwColor value) override;
    std::optional<platform::BlendMode> set_blend(std::optional<platform::BlendMode> value) override;
    bool set_solid(bool value) override;
    bool set_pixelPerfectRender(bool value) override;
    runtime::Ref<VwRect> set_clipRect(const runtime::Ref<VwRect>& rect) override;
    bool set_visible(bool value) override;
    bool set_active(bool value) override;
    bool set_alive(bool value) override;
    bool set_exists(bool value) override;
    VwCameraListRef set_cameras(VwCameraListRef value) override;

protected:
    void onPartChanged(runtime::Object& part) override;

private:
    // Calls visit on each sprite of the list, reading its length before every step.
    template <class F>
    void eachSprite(F&& visit) const;
    bool isMember(const Member& sprite) const;
    // A rectangle for the member, from one in the group's coordinates.
    runtime::Ref<VwRect> memberClip(const Member& sprite, const VwRect& rect) const;
    double extent(bool horizontal) const;

    bool _skipTransformChildren = false;
    // The inner group's member list itself.
    VwGroup::MemberListRef _sprites;
};

}  // namespace velder
