#pragma once
// Runs one atlas description reader over the fuzzer's bytes on a fresh 64 × 64 graphic, then uses
// what it gave as a game would. The reader either raises the runtime's error, leaving the graphic
// without a collection, or gives frames that lie inside the image, whose sizes and offsets are
// numbers and whose source size an image could hold. Each frame is then found by its name, painted
// upright and turned, and drawn on a sprite, still and turned and scaled, from the graphic and
// from the sprite's own painted pixels; last the sprite plays every frame as an animation.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzStage.h"
#include "platform/display/BitmapData.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/frames/VwAtlasFrames.h"

namespace fuzz {

// Frames past the first few are only checked: a description may hold thousands. Frames larger
// than this are not painted: an image of the largest size takes seconds.
constexpr size_t FRAMES_USED = 8;
constexpr double PIXELS_PAINTED = 512 * 512;

inline double sourcePixels(const velder::VwFrame& frame) {
    return std::abs(frame.sourceSize->x()) * std::abs(frame.sourceSize->y());
}

// Traps unless the frame is one the readers promise.
inline void checkFrame(const velder::VwFrame& frame) {
    const velder::VwRect& r = *frame.frame();
    if (r.x < 0 || r.y < 0 || r.x + r.width > 64 || r.y + r.height > 64) __builtin_trap();
    for (const velder::VwPoint* p : {frame.sourceSize.get(), frame.offset.get()})
        if (!std::isfinite(p->x()) || !std::isfinite(p->y())) __builtin_trap();
    if (sourcePixels(frame) > double(platform::BitmapData::MAX_IMAGE_PIXELS)) __builtin_trap();
}

// Draws the sprite's frame still, then turned and scaled; from its own painted pixels too when
// they are small enough to paint.
inline void show(velder::VwSprite& sprite, bool paintable) {
    for (const bool ownPixels : {false, true}) {
        if (ownPixels && !paintable) continue;
        sprite.set_useFramePixels(ownPixels);
        sprite.set_angle(0);
        sprite.scale->set(1, 1);
        sprite.dirty = true;
        FuzzStage::get().frame([&] { sprite.draw(); });
        sprite.set_angle(30);
        sprite.scale->set(-2, 0.5);
        FuzzStage::get().frame([&] { sprite.draw(); });
    }
    sprite.set_useFramePixels(false);
}

inline void useFrames(const runtime::Ref<velder::VwAtlasFrames>& atlas) {
    using namespace velder;
    for (const auto& frame : atlas->frames) checkFrame(*frame);
    auto sprite = runtime::make<VwSprite>(20, 30);
    sprite->set_camera(FuzzStage::get().camera());
    sprite->set_frames(atlas);
    std::vector<std::string> names;
    for (size_t i = 0; i < atlas->frames.size() && i < FRAMES_USED; ++i) {
        const runtime::Ref<VwFrame>& frame = atlas->frames[i];
        if (frame->name) {
            // A name read twice keeps its first frame, so every frame is the one its name finds.
            if (atlas->getByName(*frame->name) != frame) __builtin_trap();
            names.push_back(*frame->name);
        }
        const bool paintable = sourcePixels(*frame) <= PIXELS_PAINTED;
        if (paintable) {
            frame->paint();
            frame->paintRotatedAndFlipped(nullptr, nullptr, i % 2 ? 90 : -90, i & 2, i & 4);
        }
        sprite->set_frame(frame);
        show(*sprite, paintable);
    }
    // Every frame in the order of the numbers in their names, then by their names.
    if (atlas->frames.size() <= FRAMES_USED) {
        sprite->get_animation()->addByPrefix("all", "", 60);
        sprite->get_animation()->addByNames("named", names, 60);
        for (const char* name : {"all", "named"}) {
            sprite->get_animation()->play(name);
            for (size_t step = 0; step < atlas->frames.size(); ++step) {
                sprite->update(1.0 / 60);
                FuzzStage::get().frame([&] { sprite->draw(); });
            }
        }
    }
    sprite->destroy();
}

template <class Read>
int readAtlas(const uint8_t* data, size_t size, Read read) {
    using namespace velder;
    auto graphic = VwG::bitmap->add(runtime::Dynamic(runtime::make<platform::BitmapData>(64, 64, true, 0xFF336699)),
                                    false, std::string("fuzz sheet"));
    runtime::Ref<VwAtlasFrames> atlas;
    try {
        atlas = read(runtime::Dynamic(graphic), text(data, size));
    } catch (const runtime::Error&) {
        if (VwAtlasFrames::findFrame(graphic)) __builtin_trap();
    }
    if (atlas) useFrames(atlas);
    VwG::bitmap->removeByKey(std::string("fuzz sheet"));
    return 0;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzStage::get();
    return 0;
}
