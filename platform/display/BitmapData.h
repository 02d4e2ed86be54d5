#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/IBitmapDrawable.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/ByteArray.h"

namespace platform {

// A rectangle of straight (not premultiplied) 32-bit ARGB pixels: a pixel written reads back exactly.
// Reads outside the bitmap give 0; writes outside it are dropped.
class BitmapData : public runtime::Object, public IBitmapDrawable {
public:
    RUNTIME_CLASS(BitmapData)

    // Channel codes of copyChannel.
    static constexpr uint32_t RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8;

    // A size that is not positive makes an empty bitmap. An opaque bitmap keeps every alpha at 0xFF.
    // Raises runtime::Error naming the size for one of more than MAX_IMAGE_PIXELS.
    BitmapData(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    // The most pixels a bitmap may hold: 16,384 × 16,384 (1 GB), larger than any texture a game
    // needs. A bitmap made at a larger size, or an image whose header asks for one, is refused
    // before anything is allocated. Descriptions that size bitmaps of their own (atlas frames)
    // are held to it too.
    static constexpr uint64_t MAX_IMAGE_PIXELS = uint64_t{16384} * 16384;

    // Decodes a PNG image; raises runtime::Error naming the fault for data that is not a whole PNG
    // or an image of more than MAX_IMAGE_PIXELS: "Could not decode image: Not a PNG file", or with
    // a name (an asset's identifier, a file's path) "Could not decode image "name": Not a PNG file".
    static runtime::Ref<BitmapData> fromBytes(const ByteArray& bytes);
    static runtime::Ref<BitmapData> fromPNG(const uint8_t* data, size_t size, std::string_view name = {});
    // Loads a PNG file; raises runtime::Error when it cannot be read or decoded, the latter naming
    // the image as fromPNG does.
    static runtime::Ref<BitmapData> load(const std::string& path, std::string_view name = {});
    // The pixels of `rect` (clipped to the bitmap) as a PNG file.
    runtime::Ref<ByteArray> encode(const Rectangle& rect) const;

    int32_t get_width() const { return width_; }
    int32_t get_height() const { return height_; }
    Rectangle get_rect() const { return {0, 0, double(width_), double(height_)}; }
    bool get_transparent() const { return transparent_; }

    uint32_t getPixel(int32_t x, int32_t y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int32_t x, int32_t y) const;
    // Writes the colour and keeps the pixel's alpha.
    void setPixel(int32_t x, int32_t y, uint32_t rgb);
    void setPixel32(int32_t x, int32_t y, uint32_t argb);

    // The pixels of `rect` clipped to the bitmap, row by row, four bytes each, alpha first.
    runtime::Ref<ByteArray> getPixels(const Rectangle& rect) const;
    // Writes the pixels of `rect` from `bytes` (four bytes each, alpha first) at its position.
    void setPixels(const Rectangle& rect, ByteArray& bytes);

    // Writes the colour into the rectangle; no blending.
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Copies `sourceRect` of `source` to `destPoint`, clipped to both bitmaps. An alpha bitmap multiplies the
    // source's alpha by its own, read from `alphaPoint` on; mergeAlpha composites over the pixels below
    // instead of replacing them.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmapData = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // Copies one channel (RED, GREEN, BLUE or ALPHA) of `source` into one channel of this bitmap.
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     uint32_t sourceChannel, uint32_t destChannel);
    void colorTransform(const Rectangle& rect, const ColorTransform& transform);
    // Renders a bitmap or a display object into this bitmap.
    void draw(IBitmapDrawable& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
              std::optional<BlendMode> blendMode = std::nullopt, const Rectangle* clipRect = nullptr,
              bool smoothing = false);

    runtime::Ref<BitmapData> clone() const;
    // Releases the pixels; the bitmap is then empty (0 × 0).
    void dispose();
    // Nothing to release beyond the one copy of the pixels that the software renderer draws from.
    void dumpBits() {}
    // Takes the size, transparency and pixels of another bitmap (a decoded image, say).
    void copyFrom(const BitmapData& other);

    void recordInto(render::DrawList& list, const DrawState& state) override;

    // Direct pixel access for the renderer: row-major, `width` pixels per row. Taking the writable pointer
    // counts as changing the pixels.
    uint32_t* pixels() {
        changed();
        return pixels_.data();
    }
    const uint32_t* pixels() const { return pixels_.data(); }
    // The pixels premultiplied, for bilinear sampling: made when first asked for, kept until the pixels change.
    const uint32_t* premultipliedPixels() const;

private:
    // Why a bitmap of this size cannot be made, or nothing when it can.
    static std::optional<std::string> sizeFault(uint64_t width, uint64_t height);

    struct Area {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    // The part of `rect` inside the bitmap.
    Area clip(const Rectangle& rect) const;
    uint32_t opaque(uint32_t argb) const { return transparent_ ? argb : argb | 0xFF000000; }
    void changed() { premultipliedStale_ = true; }

    int32_t width_ = 0;
    int32_t height_ = 0;
    bool transparent_ = true;
    std::vector<uint32_t> pixels_;
    mutable std::vector<uint32_t> premultiplied_;
    mutable bool premultipliedStale_ = true;
};

}  // namespace platform
