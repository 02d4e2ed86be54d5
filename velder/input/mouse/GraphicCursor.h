#pragma once
#include <string>

#include "platform/display/BitmapData.h"

namespace velder {

// The built-in cursor image, 24 × 32, decoded from the program's embedded resource.
class GraphicCursor : public platform::BitmapData {
public:
    RUNTIME_CLASS(GraphicCursor)

    static const std::string resourceName;

    GraphicCursor(int32_t width = 0, int32_t height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace velder
