// The Sparrow XML reader of atlas descriptions.
#include "AtlasReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::readAtlas(data, size, [](const runtime::Dynamic& source, const std::string& t) {
        return velder::VwAtlasFrames::fromSparrow(source, t);
    });
}
