#pragma once
#include <cstdint>

#include "velder/VwSprite.h"

// A small orange disc flying a fixed number of pixels per update; it dies off the field.
class Bullet : public velder::VwSprite {
public:
    RUNTIME_CLASS(Bullet)

    Bullet();
    void init() override;

    double xSpeed = 0.0;
    double ySpeed = 0.0;
    // The straight-line speed the play state sets the two speeds from.
    int32_t maxSpeed = 5;

    // Leaves the play state's bullet list, then dies.
    void kill() override;
    void update(double elapsed) override;
};
