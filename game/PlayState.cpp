/*
 * Runs one game. create resets the shared score and bullet list, makes the music on the first game
 * only, centres the player with the score text below it and spawns one enemy; each update fires
 * for each keypad key just pressed, spawns on the timer and refreshes the score. Other classes
 * reach the game through the statics player and bulletArray, which destroy clears.
 */
#include "game/PlayState.h"

#include <cmath>
#include <string>

#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/Main.h"
#include "game/Menu.h"
#include "game/Player.h"
#include "runtime/Error.h"
#include "runtime/Random.h"
#include "velder/VwG.h"
#include "velder/input/VwInputState.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/math/VwMath.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/text/VwText.h"

using velder::VwG;
using velder::VwKey;

int32_t PlayState::score = 1;
runtime::Ref<Player> PlayState::player;
std::vector<runtime::Ref<Bullet>> PlayState::bulletArray;

PlayState::PlayState(int32_t maxSize) : VwState(maxSize), text(runtime::make<velder::VwText>()) {}

void PlayState::create() {
    VwState::create();
    // Shared by every play state, so each new game starts it again.
    score = 0;
    // Bullets of an ended game were destroyed with its state; none may be tested again.
    bulletArray.clear();
    // Made once per process and kept in Main; later games only play it again.
    if (!Main::music) {
        Main::music = runtime::make<velder::VwSound>();
        Main::music->loadEmbedded(runtime::Dynamic("assets/music/powerhouse.ogg"), true);
        Main::music->set_volume(0.5);
        // As the front end's persistent music it is updated every step, so the volume and
        // mute keys reach it, and state switches leave it alone.
        Main::music->persist = true;
        VwG::sound->music = Main::music;
    }
    set_bgColor(0xFFFFFFFF);

    player = runtime::make<Player>();
    player->set_x(VwG::width * 0.5 - player->get_width() * 0.5);
    player->set_y(VwG::height * 0.5 - player->get_height() * 0.5);
    add(player);

    text->set_x(player->x());
    text->set_y(player->y() + 66);
    text->set_text(std::to_string(score));
    text->set_size(18);
    text->set_color(0xFF000000);
    add(text);

    addEnemy();
    Main::music->play();
}

void PlayState::update(double elapsed) {
    VwState::update(elapsed);
    static const int32_t FIRE_KEYS[][2] = {{VwKey::NUMPADONE, 1},   {VwKey::NUMPADTWO, 2}, {VwKey::NUMPADTHREE, 3},
                                           {VwKey::NUMPADFOUR, 4},  {VwKey::NUMPADSIX, 6}, {VwKey::NUMPADSEVEN, 7},
                                           {VwKey::NUMPADEIGHT, 8}, {VwKey::NUMPADNINE, 9}};
    for (const auto& [key, direction] : FIRE_KEYS)
        if (VwG::keys->checkStatus(key, velder::VwInputState::JUST_PRESSED)) shoot(direction);

    // Counts updates, not elapsed time: with nextTimer at 120 the first spawn after create comes
    // on the 120th update, the next after 119 more, and the interval falls by one per spawn until
    // it holds at 20.
    if (++timer >= nextTimer) {
        addEnemy();
        timer = 0;
        nextTimer = velder::VwMath::bound(nextTimer - 1, 20, 1000);
    }
    text->set_text(std::to_string(score));
}

void PlayState::destroy() {
    bulletArray.clear();
    player = nullptr;
    text = nullptr;
    VwState::destroy();
}

void PlayState::shoot(int32_t type) {
    // Throws when no play state runs rather than firing from a null player.
    const Player& from = runningPlayer("PlayState.shoot");
    auto bullet = runtime::make<Bullet>();
    bullet->set_x(from.x() + 27);
    bullet->set_y(from.y() + 27);
    const double s = bullet->maxSpeed;
    // Diagonals take the square root of maxSpeed on each axis: with maxSpeed 100, key 9 gives
    // speeds (10, -10) where key 8 gives (0, -100).
    const double r = std::sqrt(s);
    // Keypad layout: 7 8 9 above, 4 6 beside, 1 2 3 below; diagonals take r on each axis.
    struct Speed {
        double x, y;
    };
    // Indexed by keypad digit; the check below keeps entries 0 and 5 from being used.
    static const Speed speeds[] = {{0, 0}, {-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                   {0, 0}, {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    // Any other type leaves the speeds as Bullet set them, yet the bullet is still fired.
    if (type >= 1 && type <= 9 && type != 5) {
        const Speed& d = speeds[type];
        const double step = (d.x != 0 && d.y != 0) ? r : s;
        bullet->xSpeed = d.x * step;
        bullet->ySpeed = d.y * step;
    }
    bulletArray.push_back(bullet);
    add(bullet);
}

void PlayState::addEnemy(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        add(runtime::make<Enemy>(static_cast<int32_t>(std::floor(runtime::Random::next() * 3))));
}

void PlayState::gameOver() {
    // Called only for its check, which throws before the music or state change when no game runs.
    runningPlayer("PlayState.gameOver");
    Main::music->pause();
    VwG::switchState(runtime::make<Menu>());
}

Player& PlayState::runningPlayer(const char* member) {
    if (!player) throw runtime::Error(std::string(member) + ": no play state is running");
    return *player;
}

RUNTIME_DEFINE_CLASS(PlayState) {
    return runtime::ClassBuilder<Self>("PlayState", &velder::VwState::staticClass())
        .constructor<int32_t>()
        .field(RT(timer))
        .field(RT(nextTimer))
        .field(RT(music))
        .field(RT(text))
        .method(RT(update))
        .method(RT(create))
        .method(RT(shoot))
        .method(RT(addEnemy), {1})
        .staticFunction(RT(gameOver))
        .staticField(RT(score))
        .staticField(RT(player))
        .staticField(RT(bulletArray));
}
