#pragma once
#include "velder/VwSprite.h"

namespace velder {

// A sub-state's background: a unique one-pixel white graphic, recoloured through its pixel,
// stretched over the view of every camera it draws to. Its own position, scale and angle
// play no part.
class VwBGSprite : public VwSprite {
public:
    RUNTIME_CLASS(VwBGSprite)

    VwBGSprite();
    void init() override;

    void draw() override;
};

}  // namespace velder
