#pragma once
#include <cstdint>
#include <vector>

#include "velder/VwState.h"
#include "velder/system/VwSound.h"

namespace velder {
class VwText;
}
class Player;
class Bullet;

// The play screen: the player in the middle, enemies spawning on a shrinking timer, a bullet for
// each numeric-keypad direction key just pressed, the score under the player and the music.
class PlayState : public velder::VwState {
public:
    RUNTIME_CLASS(PlayState)

    explicit PlayState(int32_t maxSize = 0);

    // Updates since the last spawn, and from one spawn to the next.
    int32_t timer = 0;
    double nextTimer = 120.0;
    runtime::Ref<velder::VwSound> music;
    // The score display.
    runtime::Ref<velder::VwText> text;

    void update(double elapsed) override;
    void create() override;
    void destroy() override;

    // Fires one bullet from the player's centre in a keypad direction (1 to 9; 5 or any other
    // value leaves it still).
    void shoot(int32_t type);
    void addEnemy(int32_t count = 1);

    // An enemy touched the player: the music pauses and a new menu is requested.
    static void gameOver();

    static int32_t score;
    // The player of the running play state; null when none runs.
    static runtime::Ref<Player> player;
    // The player, for a member that cannot work without a running play state ("Enemy.update"):
    // the error names it when none runs.
    static Player& runningPlayer(const char* member);
    // The bullets of the current game that are still alive, in firing order.
    static std::vector<runtime::Ref<Bullet>> bulletArray;
};
