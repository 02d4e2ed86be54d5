#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "velder/graphics/frames/VwFramesCollection.h"

namespace velder {

// Named frames of one graphic read from the description a sprite-packing tool writes beside its
// image, or packed while the game runs. A graphic reads one description: later readers return
// the collection it already has. A description is a text asset's identifier or the text itself.
// Malformed descriptions, and frames whose numbers are not finite or whose size is more than a
// decoded image may hold, raise an error naming the format and the frame or line, and then leave
// the graphic without a collection from that call.
class VwAtlasFrames : public VwFramesCollection {
public:
    RUNTIME_CLASS(VwAtlasFrames)

    explicit VwAtlasFrames(const runtime::Ref<VwGraphic>& parent = nullptr,
                           const runtime::Ref<VwPoint>& border = nullptr);

    // The description may also be JSON already parsed.
    static runtime::Ref<VwAtlasFrames> fromTexturePackerJson(const runtime::Dynamic& source,
                                                             const runtime::Dynamic& description);
    static runtime::Ref<VwAtlasFrames> fromSparrow(const runtime::Dynamic& source,
                                                   const std::optional<std::string>& description);
    static runtime::Ref<VwAtlasFrames> fromTexturePackerXml(const runtime::Dynamic& source,
                                                            const std::optional<std::string>& description);
    static runtime::Ref<VwAtlasFrames> fromLibGdx(const runtime::Dynamic& source,
                                                  const std::optional<std::string>& description);
    static runtime::Ref<VwAtlasFrames> fromSpriteSheetPacker(const runtime::Dynamic& source,
                                                             const std::optional<std::string>& description);
    static runtime::Ref<VwAtlasFrames> findFrame(const runtime::Ref<VwGraphic>& graphic,
                                                 const runtime::Ref<VwPoint>& border = nullptr);

    // Adds one TexturePacker JSON frame entry under the name.
    static void texturePackerHelper(const std::string& frameName, const runtime::Dynamic& frameData,
                                    const runtime::Ref<VwAtlasFrames>& frames);
    // The two numbers of a LibGDX value line ("xy: 12, 34") into the two-element list.
    static std::vector<int32_t>& getDimensions(const std::string& line, std::vector<int32_t>& size);

    runtime::Ref<VwFramesCollection> addBorder(const runtime::Ref<VwPoint>& border) override;
};

}  // namespace velder
