#pragma once
// Runs one atlas description reader over the fuzzer's bytes on a fresh 64 × 64 graphic: the reader
// either raises the runtime's error, leaving the graphic without a collection, or gives frames
// that all lie inside the image.
#include "FuzzInput.h"
#include "platform/display/BitmapData.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/frames/VwAtlasFrames.h"

namespace fuzz {

template <class Read>
int readAtlas(const uint8_t* data, size_t size, Read read) {
    using namespace velder;
    auto graphic = VwG::bitmap->add(runtime::Dynamic(runtime::make<platform::BitmapData>(64, 64, true, 0)), false,
                                    std::string("fuzz sheet"));
    try {
        auto atlas = read(runtime::Dynamic(graphic), text(data, size));
        for (const auto& frame : atlas->frames) {
            const VwRect& r = *frame->frame();
            if (r.x < 0 || r.y < 0 || r.x + r.width > 64 || r.y + r.height > 64) __builtin_trap();
        }
    } catch (const runtime::Error&) {
        if (VwAtlasFrames::findFrame(graphic)) __builtin_trap();
    }
    VwG::bitmap->removeByKey(std::string("fuzz sheet"));
    return 0;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velder::VwG::initServices();
    return 0;
}
