#pragma once
#include "runtime/Function.h"
#include "velder/VwObject.h"

namespace velder {

// The base of tile maps: an object of kind TYPE_TILEMAP that the overlap and separation
// tests hand their work to. Tile data, loading and drawing belong to concrete tilemaps;
// the base's overlapsWithCallback has no map to test and raises.
class VwBaseTilemap : public VwObject {
public:
    RUNTIME_CLASS(VwBaseTilemap)

    using VwObject::VwObject;

    void initVars() override;

    // A group is searched member by member through the tilemap's own callbacks; an object
    // or tilemap goes to overlapsWithCallback.
    bool overlaps(runtime::Ref<VwBasic> objectOrGroup, bool inScreenSpace = false,
                  runtime::Ref<VwCamera> camera = nullptr) override;
    bool overlapsAt(double x, double y, runtime::Ref<VwBasic> objectOrGroup, bool inScreenSpace = false,
                    runtime::Ref<VwCamera> camera = nullptr) override;
    bool tilemapOverlapsCallback(runtime::Ref<VwBasic> objectOrGroup, double x, double y, bool inScreenSpace,
                                 runtime::Ref<VwCamera> camera);
    bool tilemapOverlapsAtCallback(runtime::Ref<VwBasic> objectOrGroup, double x, double y, bool inScreenSpace,
                                   runtime::Ref<VwCamera> camera);

    // Whether the object overlaps the map's colliding tiles, running the callback on each
    // (flipped: the tilemap is the second of the pair); position places the map elsewhere.
    bool overlapsWithCallback(runtime::Ref<VwObject> object, ObjectCallback callback = nullptr,
                              bool flipCallbackParams = false, runtime::Ref<VwPoint> position = nullptr) override;
};

}  // namespace velder
