#pragma once
#include <cstdint>
#include <vector>

#include "velder/VwState.h"

// The title screen: a white field, the logo and the instructions; numeric-keypad 1 to 8 start a game.
class Menu : public velder::VwState {
public:
    RUNTIME_CLASS(Menu)

    explicit Menu(int32_t maxSize = 0) : VwState(maxSize) {}

    void update(double elapsed) override;
    void create() override;

    static const std::vector<int32_t> START_KEYS;
};
