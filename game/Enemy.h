#pragma once
#include <cstdint>
#include <vector>

#include "velder/VwSprite.h"
#include "velder/math/VwVector.h"

// A creature that walks in a straight line from a point on the field's edge to the player's
// centre; touching the player ends the game, touching a bullet kills both.
class Enemy : public velder::VwSprite {
public:
    RUNTIME_CLASS(Enemy)

    // `type` 0 to 2 picks the creature's frame.
    explicit Enemy(int32_t type = 0);
    void init() override;

    // The corners and the middles of the edges of the 800 × 800 field.
    std::vector<std::vector<int32_t>> startPoints = {{0, 0},     {400, 0}, {800, 0},   {0, 400},
                                                     {800, 400}, {0, 800}, {400, 800}, {800, 800}};
    // Updates to cover the distance from the start point to the player's centre.
    double speed = 500.0;
    runtime::Ref<velder::VwVector> startPoint;

    void update(double elapsed) override;

private:
    int32_t type_;
};
