/*
 * Collects static asset helpers: sound loading by key, a five-triangle logo drawn with vector
 * fills, bitmap lookup from asset identifiers or registered classes, key resolution that matches
 * that lookup, and the virtual input pad's atlas frames. resolveBitmapData and resolveKey test a
 * value in the same order (bitmap, class name, then string), so neither treats a string that names
 * a registered class as an asset identifier.
 */
#include "velder/graphics/VwAssets.h"

#include <array>

#include "platform/assets/Assets.h"
#include "platform/utils/ByteArray.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwAtlasFrames.h"

namespace velder {

std::string VwAssets::FONT_DEFAULT = "Nokia Cellphone FC Small";
std::string VwAssets::FONT_DEBUGGER = "Monsterrat";

runtime::Ref<platform::Sound> VwAssets::getSound(const std::string& key) {
    // Keys are given without an extension and ".ogg" is appended, so "jump" loads "jump.ogg".
    return platform::Assets::getSound(key + ".ogg", true);
}

namespace {

struct LogoPart {
    uint32_t color;
    // Triangle corners as x, y pairs inside a 100 by 100 box.
    std::array<double, 6> points;  // a triangle
};
// A "V" of five facets.
constexpr LogoPart LOGO[VwAssets::LOGO_PARTS] = {
    {0x2E86AB, {0, 0, 30, 0, 50, 100}},   {0x33658A, {30, 0, 50, 60, 50, 100}}, {0xF6AE2D, {70, 0, 100, 0, 50, 100}},
    {0xF26419, {70, 0, 50, 60, 50, 100}}, {0x86BBD8, {30, 0, 70, 0, 50, 60}},
};

// Rejects negative and too-large indices, so logoColor and drawLogoPart never read past LOGO.
bool isLogoPart(int32_t part) { return part >= 0 && part < VwAssets::LOGO_PARTS; }

}  // namespace

// Draws every part at the origin in array order, so later facets paint over earlier ones where
// they overlap.
void VwAssets::drawLogo(platform::Graphics& graphics) {
    const runtime::Ref<platform::Graphics> target(&graphics);
    for (int32_t part = 0; part < LOGO_PARTS; ++part) drawLogoPart(target, part);
}

// Gives 0 for an index outside the logo.
uint32_t VwAssets::logoColor(int32_t part) { return isLogoPart(part) ? LOGO[part].color : 0; }

// Each corner is offset by x, y; for example, part 0 at x 10 draws corners at x 10, 40 and 60. A
// null target or a bad index draws nothing.
void VwAssets::drawLogoPart(const runtime::Ref<platform::Graphics>& graphics, int32_t part, double x, double y) {
    if (!graphics || !isLogoPart(part)) return;
    const LogoPart& s = LOGO[part];
    graphics->beginFill(s.color, 1);
    graphics->moveTo(x + s.points[0], y + s.points[1]);
    graphics->lineTo(x + s.points[2], y + s.points[3]);
    graphics->lineTo(x + s.points[4], y + s.points[5]);
    // Returns to the first corner to close the outline before the fill ends.
    graphics->lineTo(x + s.points[0], y + s.points[1]);
    graphics->endFill();
}

runtime::Ref<platform::BitmapData> VwAssets::getBitmapData(const std::string& id) {
    return platform::Assets::getBitmapData(id, false);
}

runtime::Ref<platform::BitmapData> VwAssets::getBitmapFromClass(const runtime::ClassInfo* source) {
    if (!source) return nullptr;
    // The class is built with arguments 0 and 0; a result that is not a BitmapData comes back as
    // null.
    return runtime::cast<platform::BitmapData>(source->create({0, 0}));
}

namespace {

// A string names a class when a registered class has that name, else it is an asset identifier.
const runtime::ClassInfo* classOf(const runtime::Dynamic& graphic) {
    return graphic.isString() ? runtime::ClassInfo::find(graphic.asString()) : nullptr;
}

}  // namespace

runtime::Ref<platform::BitmapData> VwAssets::resolveBitmapData(const runtime::Dynamic& graphic) {
    if (auto bitmap = graphic.as<platform::BitmapData>()) return bitmap;
    if (auto cls = classOf(graphic)) return getBitmapFromClass(cls);
    if (graphic.isString()) return getBitmapData(graphic.asString());
    return nullptr;
}

std::optional<std::string> VwAssets::resolveKey(const runtime::Dynamic& graphic,
                                                const std::optional<std::string>& key) {
    // An explicit key always wins; a bitmap value on its own gets no key.
    if (key) return key;
    if (graphic.as<platform::BitmapData>()) return std::nullopt;
    // Class values are keyed by class name through the global bitmap cache, matching the class
    // path of resolveBitmapData.
    if (auto cls = classOf(graphic)) return VwG::bitmap->getKeyForClass(cls);
    if (graphic.isString()) return graphic.asString();
    return std::nullopt;
}

runtime::Ref<VwAtlasFrames> VwAssets::getVirtualInputFrames() {
    // The pad's embedded classes belong to the system's floor: reached by name, as any class value.
    const runtime::ClassInfo* image = runtime::ClassInfo::find("velder.system.GraphicVirtualInput");
    const runtime::ClassInfo* data = runtime::ClassInfo::find("velder.system.VirtualInputData");
    const auto bytes = data ? runtime::cast<platform::ByteArray>(data->create()) : nullptr;
    // A missing class, or a data class that does not produce a byte array, gives null.
    if (!image || !bytes) return nullptr;
    // Reads from the array's current position to its end as UTF text, the sheet description that
    // fromSpriteSheetPacker parses.
    const std::string description = bytes->readUTFBytes(bytes->get_bytesAvailable());
    return VwAtlasFrames::fromSpriteSheetPacker(runtime::Dynamic(VwGraphic::fromClass(image)), description);
}

// drawLogoPart is registered with defaults, so runtime callers may omit x and y, which then take
// 0.
RUNTIME_DEFINE_CLASS(VwAssets) {
    return runtime::ClassBuilder<Self>("velder.system.VwAssets", &runtime::Object::staticClass())
        .staticField(RT(FONT_DEFAULT))
        .staticField(RT(FONT_DEBUGGER))
        .staticField(RT(LOGO_PARTS))
        .staticFunction(RT(getSound))
        .staticFunction(RT(logoColor))
        .staticFunction(RT(drawLogoPart), {runtime::Dynamic(), runtime::Dynamic(), 0.0, 0.0})
        .staticFunction(RT(getBitmapData))
        .staticFunction(RT(getBitmapFromClass))
        .staticFunction(RT(resolveBitmapData))
        .staticFunction(RT(resolveKey))
        .staticFunction(RT(getVirtualInputFrames));
}

}  // namespace velder
