#pragma once
#include "velder/VwSprite.h"

// The star in the middle of the field; it never moves.
class Player : public velder::VwSprite {
public:
    RUNTIME_CLASS(Player)

    Player();
    void init() override;

    // Shows the worried star (frame 1) or the grinning one (frame 0).
    void scared(bool scared = true);
};
