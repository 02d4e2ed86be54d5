/*
 * Keeps straight ARGB pixels in one row-major vector and gives the runtime pixel reads and writes,
 * rectangle copies, PNG decoding and PNG encoding. Rectangles are cut to the bitmap before any
 * loop, so every index into pixels_ lands inside it. Writes go through opaque(), which holds a
 * non-transparent bitmap's alpha at 0xFF, and call changed(), which makes premultipliedPixels()
 * rebuild its cached copy. PNG input has its size and its data length checked before the bitmap is
 * allocated. It is then decoded in place by libpng's simplified reader, or by its full reader for
 * 16-bit interlaced images.
 */
#include "platform/display/BitmapData.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/render/DrawList.h"
#include "platform/render/Pixel.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

namespace platform {

// Registers the class with the runtime; the constructor's defaults make a 0 × 0 transparent
// bitmap, and only the members listed here are reachable through it.
RUNTIME_DEFINE_CLASS(BitmapData) {
    return runtime::ClassBuilder<Self>("platform.display.BitmapData", &runtime::Object::staticClass())
        .constructor<int32_t, int32_t, bool, uint32_t>({0, 0, true, int32_t(0xFFFFFFFF)})
        .accessors(RT_GETTER(width))
        .accessors(RT_GETTER(height))
        .accessors(RT_GETTER(transparent))
        .method(RT(getPixel))
        .method(RT(getPixel32))
        .method(RT(setPixel))
        .method(RT(setPixel32))
        .method(RT(clone))
        .method(RT(dispose))
        .method(RT(dumpBits));
}

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : transparent_(transparent) {
    // Non-positive sizes return before sizeFault, so a negative value never reaches its unsigned
    // casts; transparent_ is still set on the empty bitmap.
    if (width <= 0 || height <= 0) return;
    if (auto fault = sizeFault(uint64_t(width), uint64_t(height)))
        throw runtime::Error("Could not make a bitmap: " + *fault);
    width_ = width;
    height_ = height;
    // The fill goes through opaque, so an opaque bitmap starts with alpha 0xFF even when
    // fillColor's alpha is lower.
    pixels_.assign(size_t(width) * size_t(height), opaque(fillColor));
}

std::optional<std::string> BitmapData::sizeFault(uint64_t width, uint64_t height) {
    // Both factors fit in 32 bits, so the 64-bit product cannot overflow; 16385 × 16384 is
    // refused, while 16384 × 16384 passes.
    if (width * height <= MAX_IMAGE_PIXELS) return std::nullopt;
    return std::to_string(width) + " x " + std::to_string(height) + " pixels is more than an image may hold (" +
           std::to_string(MAX_IMAGE_PIXELS) + " pixels)";
}

BitmapData::Area BitmapData::clip(const Rectangle& rect) const {
    int32_t x0 = runtime::toInt(rect.x), y0 = runtime::toInt(rect.y);
    // The far edges are summed in 64 bits, so an x near INT32_MAX plus a large width cannot wrap.
    // For example, x -5 and width 10 on an 8-wide bitmap give a.x 0 and a.width 5.
    int64_t x1 = int64_t(x0) + runtime::toInt(rect.width), y1 = int64_t(y0) + runtime::toInt(rect.height);
    Area a;
    a.x = std::clamp(x0, 0, width_);
    a.y = std::clamp(y0, 0, height_);
    a.width = std::max<int32_t>(0, int32_t(std::clamp<int64_t>(x1, 0, width_)) - a.x);
    a.height = std::max<int32_t>(0, int32_t(std::clamp<int64_t>(y1, 0, height_)) - a.y);
    return a;
}

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const {
    // Reads outside the bitmap, including any read on an empty one, give 0 rather than failing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * width_ + x];
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    changed();
    pixels_[size_t(y) * width_ + x] = opaque(argb);
}

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    changed();
    uint32_t& p = pixels_[size_t(y) * width_ + x];
    // Keeps the old alpha byte: 0x80FF0000 given rgb 0x00FF00 becomes 0x8000FF00. An opaque
    // bitmap's alpha is already 0xFF.
    p = (p & 0xFF000000) | (rgb & 0xFFFFFF);
}

runtime::Ref<ByteArray> BitmapData::getPixels(const Rectangle& rect) const {
    Area a = clip(rect);
    auto bytes = runtime::make<ByteArray>();
    // An area that clips to nothing gives an empty ByteArray.
    bytes->set_length(uint32_t(a.width) * uint32_t(a.height) * 4);
    uint8_t* out = bytes->data();
    for (int32_t y = a.y; y < a.y + a.height; ++y)
        for (int32_t x = a.x; x < a.x + a.width; ++x) {
            // Bytes come out in the order alpha, red, green, blue, so 0x80FF0000 becomes 80 FF 00
            // 00.
            uint32_t p = pixels_[size_t(y) * width_ + x];
            *out++ = uint8_t(p >> 24);
            *out++ = uint8_t(p >> 16);
            *out++ = uint8_t(p >> 8);
            *out++ = uint8_t(p);
        }
    return bytes;
}

void BitmapData::setPixels(const Rectangle& rect, ByteArray& bytes) {
    changed();
    Area a = clip(rect);
    for (int32_t y = a.y; y < a.y + a.height; ++y)
        for (int32_t x = a.x; x < a.x + a.width; ++x) {
            uint32_t p = 0;
            // Reads four bytes per pixel from the ByteArray's current position and assembles them
            // alpha first, the same order getPixels writes.
            for (int i = 0; i < 4; ++i) p = p << 8 | bytes.readUnsignedByte();
            pixels_[size_t(y) * width_ + x] = opaque(p);
        }
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
    changed();
    Area a = clip(rect);
    for (int32_t y = a.y; y < a.y + a.height; ++y) {
        auto row = pixels_.begin() + size_t(y) * width_;
        // Every pixel in the row span is replaced; the colour is not blended with what was there.
        std::fill(row + a.x, row + a.x + a.width, opaque(argb));
    }
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point* alphaPoint, bool mergeAlpha) {
    // Clip the source rectangle to the source, then shift the destination by what was cut.
    Area s = source.clip(sourceRect);
    // Shifts the destination by the amount clipping cut from the source. With sourceRect.x -3, s.x
    // is 0 and dx is destPoint.x + 3, so each pixel lands where it would have landed unclipped.
    int32_t dx = runtime::toInt(destPoint.x) + s.x - runtime::toInt(sourceRect.x);
    int32_t dy = runtime::toInt(destPoint.y) + s.y - runtime::toInt(sourceRect.y);
    // The alpha bitmap is read from alphaPoint at the source rectangle's corner.
    int32_t ax = (alphaPoint ? runtime::toInt(alphaPoint->x) : 0) + s.x - runtime::toInt(sourceRect.x);
    int32_t ay = (alphaPoint ? runtime::toInt(alphaPoint->y) : 0) + s.y - runtime::toInt(sourceRect.y);
    // Cuts the copy again to the destination: columns left of 0 or right of width_ are skipped. x
    // and y count from the clipped source corner.
    int32_t x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    int32_t x1 = std::min(s.width, width_ - dx), y1 = std::min(s.height, height_ - dy);
    // Returns before changed(), so a copy that clips to nothing leaves the premultiplied cache
    // valid.
    if (x0 >= x1 || y0 >= y1) return;
    changed();
    // Copy from a snapshot when the rectangles overlap within one bitmap.
    std::vector<uint32_t> snapshot;
    const uint32_t* src = source.pixels_.data();
    // When source and destination are the same bitmap and the areas overlap, copying forward would
    // read pixels this loop has already overwritten; the snapshot keeps the originals.
    if (&source == this) {
        snapshot = pixels_;
        src = snapshot.data();
    }
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            uint32_t p = src[size_t(s.y + y) * source.width_ + s.x + x];
            if (alphaBitmap) {
                // getPixel32 returns 0 outside the alpha bitmap, so source pixels beyond the mask
                // become fully transparent.
                uint32_t mask = render::alphaOf(alphaBitmap->getPixel32(ax + x, ay + y));
                // The source alpha is scaled by mask/255; the colour bits are kept as they are.
                p = (p & 0xFFFFFF) | render::div255(render::alphaOf(p) * mask) << 24;
            }
            uint32_t& d = pixels_[size_t(dy + y) * width_ + dx + x];
            // With mergeAlpha, the pixel is composited over the existing one with the NORMAL mode;
            // without it, the pixel replaces the existing one.
            d = opaque(mergeAlpha ? render::composite(BlendMode::NORMAL, p, d) : p);
        }
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel) {
    // Maps a channel code to its bit offset in an ARGB word. Only single codes are accepted, so a
    // combination such as RED|GREEN (3) gives -1 and nothing is copied.
    auto shiftOf = [](uint32_t channel) -> int {
        switch (channel) {
            case RED:
                return 16;
            case GREEN:
                return 8;
            case BLUE:
                return 0;
            case ALPHA:
                return 24;
            default:
                return -1;
        }
    };
    int from = shiftOf(sourceChannel), to = shiftOf(destChannel);
    // Writing into the alpha channel of an opaque bitmap is refused, which keeps its alpha at
    // 0xFF.
    if (from < 0 || to < 0 || (to == 24 && !transparent_)) return;
    changed();
    Area s = source.clip(sourceRect);
    int32_t dx = runtime::toInt(destPoint.x) + s.x - runtime::toInt(sourceRect.x);
    int32_t dy = runtime::toInt(destPoint.y) + s.y - runtime::toInt(sourceRect.y);
    std::vector<uint32_t> snapshot;
    const uint32_t* src = source.pixels_.data();
    if (&source == this) {
        snapshot = pixels_;
        src = snapshot.data();
    }
    // Uses the same destination clipping as copyPixels, with the bounds recomputed inside the loop
    // conditions.
    for (int32_t y = std::max(0, -dy); y < std::min(s.height, height_ - dy); ++y)
        for (int32_t x = std::max(0, -dx); x < std::min(s.width, width_ - dx); ++x) {
            uint32_t value = (src[size_t(s.y + y) * source.width_ + s.x + x] >> from) & 0xFF;
            uint32_t& d = pixels_[size_t(dy + y) * width_ + dx + x];
            // Replaces only the target byte: with to 8 and value 0x7F, bits 8–15 become 0x7F and
            // the other bits are untouched.
            d = (d & ~(0xFFu << to)) | value << to;
        }
}

void BitmapData::colorTransform(const Rectangle& rect, const ColorTransform& transform) {
    changed();
    Area a = clip(rect);
    for (int32_t y = a.y; y < a.y + a.height; ++y)
        for (int32_t x = a.x; x < a.x + a.width; ++x) {
            uint32_t& p = pixels_[size_t(y) * width_ + x];
            // Each pixel goes through the transform and then opaque, so an opaque bitmap cannot
            // gain transparency.
            p = opaque(transform.apply(p));
        }
}

void BitmapData::draw(IBitmapDrawable& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect, bool smoothing) {
    // Absent arguments leave the DrawState defaults as they are; only the blend mode is set to
    // NORMAL explicitly. The source decides how it renders into this bitmap.
    DrawState state;
    if (matrix) state.matrix = *matrix;
    if (colorTransform) state.colorTransform = *colorTransform;
    state.blendMode = blendMode.value_or(BlendMode::NORMAL);
    if (clipRect) state.clipRect = *clipRect;
    state.smoothing = smoothing;
    source.drawInto(*this, state);
}

void BitmapData::recordInto(render::DrawList& list, const DrawState& state) {
    // Nothing is recorded when either the source or the target has no pixels.
    if (pixels_.empty() || list.target().pixels_.empty()) return;
    // Drawing a bitmap into itself reads from a copy of what was painted before, kept until the list is painted.
    runtime::Ref<BitmapData> copy;
    if (&list.target() == this) {
        // The flush paints the draws already queued, so the clone includes them before this draw
        // reads from it.
        list.flush();
        copy = clone();
        list.keep(copy);
    }
    list.setState(state);
    // Always draws the whole bitmap; the matrix places it and the list's state clips and blends
    // it.
    list.fillTexturedRect(copy ? *copy : *this, {0, 0, width_, height_}, state.matrix, state.smoothing);
}

runtime::Ref<BitmapData> BitmapData::clone() const {
    // Starts from an empty bitmap so that no pixels are allocated and then overwritten before
    // copyFrom.
    auto copy = runtime::make<BitmapData>(0, 0, transparent_);
    copy->copyFrom(*this);
    return copy;
}

void BitmapData::dispose() {
    width_ = height_ = 0;
    pixels_.clear();
    // shrink_to_fit releases the vectors' capacity as well as their contents.
    pixels_.shrink_to_fit();
    premultiplied_.clear();
    premultiplied_.shrink_to_fit();
    // Marks the cache stale, so the next premultipliedPixels rebuilds it as empty.
    changed();
}

void BitmapData::copyFrom(const BitmapData& other) {
    // A copy onto itself returns early without marking the cache stale.
    if (&other == this) return;
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    // The premultiplied cache is not copied; changed() makes it rebuild from the new pixels.
    pixels_ = other.pixels_;
    changed();
}

const uint32_t* BitmapData::premultipliedPixels() const {
    // The cache is rebuilt only after a change, and mutable lets const callers trigger the
    // rebuild. A pointer returned earlier can be invalidated when a later call resizes the vector.
    if (premultipliedStale_) {
        premultiplied_.resize(pixels_.size());
        std::transform(pixels_.begin(), pixels_.end(), premultiplied_.begin(), render::premultiply);
        premultipliedStale_ = false;
    }
    return premultiplied_.data();
}

runtime::Ref<BitmapData> BitmapData::fromBytes(const ByteArray& bytes) {
    // Same as fromPNG without a name, so error messages carry no image name.
    return fromPNG(bytes.data(), bytes.get_length());
}

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    // PNG stores integers big-endian, most significant byte first.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Whether the compressed image data could hold the pixels its header (already checked by libpng)
// claims: deflate makes at most 1032 bytes of every byte, so a short file claiming a large image is
// refused before its pixels are allocated and cleared. Only the bytes the file holds count, whatever
// length a data chunk claims.
bool holdsEnoughData(const uint8_t* data, size_t size) {
    static constexpr uint64_t DEFLATE_MOST = 1032;
    static constexpr int CHANNELS[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
    // Width and height are the IHDR fields; byte 24 is the bit depth and byte 25 is the colour
    // type.
    const uint64_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    // Clamping the colour type to 6 keeps the index inside CHANNELS.
    const uint64_t bits = uint64_t(data[24]) * CHANNELS[std::min<uint8_t>(data[25], 6)];
    uint64_t compressed = 0;
    // Walks the chunks after the 8-byte signature. Each chunk adds 12 bytes (length, type, CRC) to
    // its data, and the walk stops when a whole chunk header no longer fits.
    for (size_t at = 8; at + 12 <= size;) {
        const uint64_t length = bigEndian32(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) compressed += std::min<uint64_t>(length, size - at - 8);
        at += 12 + length;
    }
    // A 100 × 100 image at 8 bits and 4 channels needs 40,000 bytes, so it must carry at least 38
    // compressed bytes: 39 × 1032 covers 40,000, while 38 × 1032 does not. The +1 gives tiny
    // images slack.
    return width * height * bits / 8 <= (compressed + 1) * DEFLATE_MOST;
}

// Whether the header (already checked by libpng) says 16 bits a channel, Adam7-interlaced. libpng's
// simplified reader turns such images into wrong pixels without an error; they are read with its
// full reader instead.
bool deepAndInterlaced(const uint8_t* data) { return data[24] == 16 && data[28] == 1; }

// What libpng's full reader reads from, and the fault that made it give up.
struct FullRead {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    // Fixed storage for the fault text; longer messages are truncated by snprintf.
    char fault[200] = "";
};

void readBytes(png_structp png, png_bytep out, size_t count) {
    auto& read = *static_cast<FullRead*>(png_get_io_ptr(png));
    // Short data is reported through png_error, which jumps back through giveUp, so no read goes
    // past size.
    if (count > read.size - read.at) png_error(png, "Not enough image data");
    std::memcpy(out, read.data + read.at, count);
    read.at += count;
}

[[noreturn]] void giveUp(png_structp png, png_const_charp message) {
    auto& read = *static_cast<FullRead*>(png_get_error_ptr(png));
    // The message is copied before the jump, because the caller reads it after decodeRows returns
    // false.
    std::snprintf(read.fault, sizeof read.fault, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so they do not stop decoding.
void ignoreWarning(png_structp, png_const_charp) {}

// Decodes the image into `width` × `height` RGBA bytes through libpng's full reader, with the
// conversions the simplified reader makes: palette and transparency expanded, grey to colour,
// 16-bit samples taken as linear unless the file says otherwise, turned to sRGB and scaled to 8
// bits, opaque alpha added. Nothing here may need destroying when libpng jumps back to setjmp:
// the caller holds the rows.
bool decodeRows(FullRead& read, png_bytep* rows, uint32_t width, uint32_t height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, giveUp, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Reached when either structure could not be made; png_destroy_read_struct is given only
        // the read struct here.
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(read.fault, sizeof read.fault, "out of memory");
        return false;
    }
    // Nonzero when giveUp jumps back; read.fault already holds the reason, and the structures are
    // freed before reporting failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &read, readBytes);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    // All transformations must be set before png_read_update_info, which fixes the output layout
    // that png_read_image then produces.
    png_set_expand(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG,
                             png_get_bit_depth(png, info) == 16 ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
    png_set_scale_16(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    // Makes png_read_image deliver whole deinterlaced rows instead of Adam7 passes.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Guards the caller's buffer: each row must be exactly width × 4 bytes, or decoding stops
    // before png_read_image writes into it.
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height ||
        png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected decoded size");
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool readWithFullReader(FullRead& read, uint8_t* rgba, uint32_t width, uint32_t height) {
    std::vector<png_bytep> rows(height);
    // Row y starts y × width × 4 bytes into the caller's buffer.
    for (uint32_t y = 0; y < height; ++y) rows[y] = rgba + size_t(y) * width * 4;
    return decodeRows(read, rows.data(), width, height);
}

}  // namespace

runtime::Ref<BitmapData> BitmapData::fromPNG(const uint8_t* data, size_t size, std::string_view name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Frees the libpng image and always throws; the declared return type lets callers write return
    // fail(...).
    auto fail = [&image, name](const std::string& reason) -> runtime::Ref<BitmapData> {
        png_image_free(&image);
        const std::string named = name.empty() ? std::string() : " \"" + std::string(name) + "\"";
        throw runtime::Error("Could not decode image" + named + ": " + reason);
    };
    // An empty libpng message falls back to "not a PNG image".
    auto libraryFault = [&image]() { return std::string(image.message[0] ? image.message : "not a PNG image"); };
    // Empty input is refused before libpng sees it.
    if (size == 0 || !png_image_begin_read_from_memory(&image, data, size)) return fail(libraryFault());
    // The header alone decides the size: refuse what would not fit before allocating any of it.
    if (auto fault = sizeFault(image.width, image.height)) return fail(*fault);
    // Reads header bytes directly, relying on png_image_begin_read_from_memory having accepted the
    // header.
    if (!holdsEnoughData(data, size))
        return fail("not enough image data for " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    " pixels");
    // Decoded straight into the bitmap's own pixels as RGBA bytes, then turned into ARGB in place.
    auto bitmap = runtime::make<BitmapData>(int32_t(image.width), int32_t(image.height), true, 0);
    // The uint32_t vector holds exactly width × height × 4 bytes, the size of an RGBA buffer, so
    // it is reused as the decode target.
    auto* bytes = reinterpret_cast<uint8_t*>(bitmap->pixels_.data());
    if (deepAndInterlaced(data)) {
        FullRead read{data, size};
        if (!readWithFullReader(read, bytes, image.width, image.height)) return fail(read.fault);
    } else {
        image.format = PNG_FORMAT_RGBA;  // 8-bit straight alpha
        // A row stride of 0 means the rows are packed, each width × 4 bytes.
        if (!png_image_finish_read(&image, nullptr, bytes, 0, nullptr)) return fail(libraryFault());
    }
    // Converting in place works because pixel i reads only bytes i×4 to i×4+3, its own storage,
    // before overwriting them.
    for (size_t i = 0; i < bitmap->pixels_.size(); ++i) {
        const uint8_t* p = &bytes[i * 4];
        bitmap->pixels_[i] = render::argb(p[3], p[0], p[1], p[2]);
    }
    // Also frees the libpng image on success, not only through fail.
    png_image_free(&image);
    return bitmap;
}

runtime::Ref<BitmapData> BitmapData::load(const std::string& path, std::string_view name) {
    // A null result means the file could not be read; that is reported separately from decode
    // faults.
    auto bytes = ByteArray::readFile(path);
    if (!bytes) throw runtime::Error("Could not read image file: " + path);
    return fromPNG(bytes->data(), bytes->get_length(), name);
}

runtime::Ref<ByteArray> BitmapData::encode(const Rectangle& rect) const {
    Area a = clip(rect);
    std::vector<uint8_t> rgba(size_t(a.width) * a.height * 4);
    uint8_t* out = rgba.data();
    for (int32_t y = a.y; y < a.y + a.height; ++y)
        for (int32_t x = a.x; x < a.x + a.width; ++x) {
            uint32_t p = pixels_[size_t(y) * width_ + x];
            *out++ = uint8_t(p >> 16);
            *out++ = uint8_t(p >> 8);
            *out++ = uint8_t(p);
            *out++ = uint8_t(p >> 24);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(a.width);
    image.height = uint32_t(a.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, given no buffer, only measures the encoded size; an empty area is refused
    // before the call.
    if (a.width == 0 || a.height == 0 || !png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw runtime::Error("Could not encode image: empty area");
    auto bytes = runtime::make<ByteArray>();
    bytes->set_length(uint32_t(size));
    // The second call writes into a ByteArray of exactly the measured length.
    if (!png_image_write_to_memory(&image, bytes->data(), &size, 0, rgba.data(), 0, nullptr))
        throw runtime::Error(std::string("Could not encode image: ") + image.message);
    return bytes;
}

}  // namespace platform
