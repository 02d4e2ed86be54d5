#include "velder/tile/VwBaseTilemap.h"

#include "velder/group/VwTypedGroup.h"

namespace velder {

using runtime::Ref;

namespace {
// A plain object or a tilemap: what overlapsWithCallback can test.
bool isObjectKind(const VwBasic& b) {
    return b.velderType() == VwBasic::TYPE_OBJECT || b.velderType() == VwBasic::TYPE_TILEMAP;
}
}  // namespace

void VwBaseTilemap::initVars() {
    VwObject::initVars();
    velderType_ = TYPE_TILEMAP;
}

bool VwBaseTilemap::overlaps(Ref<VwBasic> objectOrGroup, bool inScreenSpace, Ref<VwCamera> camera) {
    if (Ref<VwGroup> group = VwGroup::resolveGroup(objectOrGroup))
        return VwGroup::overlaps(VwGroup::OverlapCallback::bind(this, &VwBaseTilemap::tilemapOverlapsCallback), group,
                                 0, 0, inScreenSpace, camera);
    return tilemapOverlapsCallback(objectOrGroup, 0, 0, inScreenSpace, camera);
}

bool VwBaseTilemap::overlapsAt(double atX, double atY, Ref<VwBasic> objectOrGroup, bool inScreenSpace,
                               Ref<VwCamera> camera) {
    if (Ref<VwGroup> group = VwGroup::resolveGroup(objectOrGroup))
        return VwGroup::overlaps(VwGroup::OverlapCallback::bind(this, &VwBaseTilemap::tilemapOverlapsAtCallback), group,
                                 atX, atY, inScreenSpace, camera);
    return tilemapOverlapsAtCallback(objectOrGroup, atX, atY, inScreenSpace, camera);
}

// Anything that is neither a group nor an object has no rectangle to test: false.
bool VwBaseTilemap::tilemapOverlapsCallback(Ref<VwBasic> objectOrGroup, double, double, bool inScreenSpace,
                                            Ref<VwCamera> camera) {
    if (!objectOrGroup) return false;
    if (isObjectKind(*objectOrGroup)) return overlapsWithCallback(runtime::cast<VwObject>(objectOrGroup));
    return VwGroup::resolveGroup(objectOrGroup) && overlaps(objectOrGroup, inScreenSpace, camera);
}

bool VwBaseTilemap::tilemapOverlapsAtCallback(Ref<VwBasic> objectOrGroup, double atX, double atY, bool inScreenSpace,
                                              Ref<VwCamera> camera) {
    if (!objectOrGroup) return false;
    if (isObjectKind(*objectOrGroup)) {
        _point->set(atX, atY);
        return overlapsWithCallback(runtime::cast<VwObject>(objectOrGroup), nullptr, false, _point);
    }
    return VwGroup::resolveGroup(objectOrGroup) && overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool VwBaseTilemap::overlapsWithCallback(Ref<VwObject>, ObjectCallback, bool, Ref<VwPoint>) {
    throw runtime::Error("overlapsWithCallback must be implemented");
}

RUNTIME_DEFINE_CLASS(VwBaseTilemap) {
    return runtime::ClassBuilder<Self>("velder.tile.VwBaseTilemap", &VwObject::staticClass())
        .constructor<>()
        .method(RT(initVars))
        .method(RT(overlaps))
        .method(RT(overlapsAt))
        .method(RT(tilemapOverlapsCallback))
        .method(RT(tilemapOverlapsAtCallback))
        .method(RT(overlapsWithCallback));
}

}  // namespace velder
