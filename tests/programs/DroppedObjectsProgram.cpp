// A game on the headless stage that makes sprites, and the objects that serve them, in every
// way the engine offers, lets each one go without destroy and plays on; it does that in two
// states, switching between them, and then shuts the engine down. Run under LeakSanitizer it
// must leave nothing: an object a game lets go is freed. What it let go is also watched through
// weak references, which must all read null after the shutdown: the checker counts an object
// that a static still reaches as in use. `--case N` runs only the Nth case;
// `--leak` leaves one cycle of its own behind, so that a test can see the checker work.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedAssets.h"
#include "platform/assets/Resources.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "runtime/Error.h"
#include "runtime/Weak.h"
#include "tests/velder/tile/TestTilemap.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/VwSubState.h"
#include "velder/effects/VwFlicker.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/atlas/VwAtlas.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/group/VwTypedSpriteGroup.h"
#include "velder/objectUtil/VwPath.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/tile/VwTileblock.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/ColorTween.h"
#include "velder/tweens/misc/VarTween.h"
#include "velder/tweens/motion/LinearMotion.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

const std::string IMAGE = "velder/images/ui/button.png";
const std::string SOUND = "velder/sounds/beep.ogg";

// The engine's own embedded images and sounds, made afresh on every call as a game's library does.
class EngineAssets : public platform::AssetLibrary {
public:
    RUNTIME_CLASS(EngineAssets)
    bool exists(const std::string& id, std::optional<platform::AssetType>) override {
        return platform::findResource(id) != nullptr;
    }
    Ref<platform::BitmapData> getBitmapData(const std::string& id) override { return platform::embeddedBitmapData(id); }
    Ref<platform::Sound> getSound(const std::string& id) override { return platform::embeddedSound(id); }
};

// What the cases made, held over a few frames and then let go all at once; the objects and
// managers among them play in the state that made them meanwhile.
std::vector<Ref<runtime::Object>> held;
VwState* playing = nullptr;

bool playsInState(const Ref<runtime::Object>& object) {
    return runtime::cast<VwObject>(object) || runtime::cast<VwGroup>(object) || runtime::cast<VwTweenManager>(object) ||
           runtime::cast<VwTimerManager>(object);
}

// Everything let go, with what served the sprites among it, watched without being kept.
std::vector<runtime::Weak<runtime::Object>> watched;

void watch(const Ref<runtime::Object>& object) {
    if (object) watched.emplace_back(object);
}

// Takes them out of the state, without destroy, and lets them go.
void letGo() {
    for (const auto& object : held) {
        watch(object);
        if (auto sprite = runtime::cast<VwSprite>(object)) {
            watch(sprite->graphic());
            watch(sprite->frames());
            watch(sprite->frame());
            watch(sprite->get_animation());
        }
        if (playsInState(object)) playing->remove(runtime::cast<VwBasic>(object), true);
    }
    held.clear();
}

// Names what is still there once the engine has shut down.
void checkAllGone() {
    std::string alive;
    for (const auto& object : watched)
        if (object) alive += " " + object->classInfo().name();
    if (!alive.empty()) throw runtime::Error("still alive after shutdown:" + alive);
}

Ref<VwSprite> keep(const Ref<VwSprite>& sprite) {
    held.push_back(sprite);
    return sprite;
}

Ref<VwSprite> spriteOf(const Ref<VwFramesCollection>& frames) {
    if (!frames) throw runtime::Error("no frames");
    auto sprite = make<VwSprite>();
    sprite->set_frames(frames);
    return keep(sprite);
}

// A case that meant to give a sprite a graphic and did not tests nothing. (A sprite group's
// own sprite has none.)
void checkLoaded() {
    for (const auto& object : held)
        if (auto sprite = runtime::cast<VwSprite>(object);
            sprite && !sprite->graphic() && !runtime::cast<VwTypedSpriteGroup>(object))
            throw runtime::Error("a sprite without a graphic");
}

// One way of making something a game may drop, run in each state's create.
struct Case {
    const char* name;
    std::function<void(VwState&)> make;
};

const std::vector<Case> cases = {
    {"makeGraphic", [](VwState&) { keep(make<VwSprite>())->makeGraphic(16, 16, 0xFFFF0000); }},
    {"makeGraphic, the same key again", [](VwState&) { keep(make<VwSprite>())->makeGraphic(16, 16, 0xFFFF0000); }},
    {"makeGraphic, unique", [](VwState&) { keep(make<VwSprite>())->makeGraphic(8, 8, 0xFF00FF00, true); }},
    {"makeGraphic, own key", [](VwState&) { keep(make<VwSprite>())->makeGraphic(8, 4, 0xFF0000FF, false, "own"); }},
    {"loadGraphic of an asset", [](VwState&) { keep(make<VwSprite>())->loadGraphic(Dynamic(IMAGE)); }},
    {"loadGraphic of an asset, animated",
     [](VwState&) { keep(make<VwSprite>())->loadGraphic(Dynamic(IMAGE), true, 8, 8); }},
    {"loadGraphic of an asset, unique",
     [](VwState&) { keep(make<VwSprite>())->loadGraphic(Dynamic(IMAGE), false, 0, 0, true); }},
    {"the default graphic", [](VwState&) { keep(make<VwSprite>(0, 0, Dynamic(VwSprite::DEFAULT_GRAPHIC))); }},
    {"loadGraphic of a bitmap",
     [](VwState&) {
         keep(make<VwSprite>())->loadGraphic(Dynamic(make<platform::BitmapData>(12, 12, true, 0xFF123456)));
     }},
    {"loadRotatedGraphic", [](VwState&) { keep(make<VwSprite>())->loadRotatedGraphic(Dynamic(IMAGE), 4); }},
    {"tile frames from a graphic",
     [](VwState&) {
         spriteOf(VwTileFrames::fromGraphic(VwG::bitmap->create(32, 16, 0xFF808080), VwPoint::get(8, 8)));
     }},
    {"tile frames from a graphic made without the cache",
     [](VwState&) {
         auto graphic = VwGraphic::fromBitmapData(make<platform::BitmapData>(16, 16, true, 0xFF00FFFF), false,
                                                  std::nullopt, false);
         keep(make<VwSprite>())->loadGraphic(Dynamic(graphic), true, 4, 4);
     }},
    {"image frame of a region",
     [](VwState&) {
         spriteOf(VwImageFrame::fromGraphic(VwG::bitmap->create(20, 20, 0xFFFF00FF), VwRect::get(2, 2, 10, 10)));
     }},
    {"atlas frames",
     [](VwState&) {
         auto description = R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "rotated": false,
             "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 8},
             "sourceSize": {"w": 8, "h": 8}}}})";
         auto frames = VwAtlasFrames::fromTexturePackerJson(Dynamic(VwG::bitmap->create(16, 16, 0xFF404040)),
                                                            Dynamic(std::string(description)));
         auto sprite = spriteOf(frames);
         sprite->get_animation()->addByNames("all", {"a"});
         sprite->get_animation()->play("all");
     }},
    {"a run-time atlas",
     [](VwState&) {
         auto atlas = make<VwAtlas>("packed", false, 1);
         atlas->addNode(Dynamic(make<platform::BitmapData>(6, 6, true, 0xFFFFFFFF)), "white");
         spriteOf(atlas->getAtlasFrames());
     }},
    {"tileblock",
     [](VwState&) {
         auto block = make<VwTileblock>(0, 0, 32, 32);
         block->loadTiles(Dynamic(VwG::bitmap->create(16, 8, 0xFF00FF00)), 8, 8);
         keep(block);
     }},
    {"tileblock from an asset", [](VwState&) { keep(make<VwTileblock>(0, 0, 16, 16))->loadGraphic(Dynamic(IMAGE)); }},
    {"animated sprite",
     [](VwState&) {
         auto sprite = keep(make<VwSprite>());
         sprite->loadGraphic(Dynamic(VwG::bitmap->create(24, 8, 0xFFAAAAAA)), true, 8, 8);
         sprite->get_animation()->add("run", {0, 1, 2});
         sprite->get_animation()->play("run");
     }},
    {"sprite clone",
     [](VwState&) {
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         held.push_back(sprite->clone());
     }},
    {"sprite group",
     [](VwState&) {
         auto group = make<VwTypedSpriteGroup>(10, 10);
         for (int i = 0; i < 3; ++i) group->add(make<VwSprite>(i * 4.0, 0))->makeGraphic(4, 4, 0xFF102030);
         keep(group);
     }},
    {"group of sprites",
     [](VwState&) {
         auto group = make<VwGroup>();
         auto sprite = make<VwSprite>();
         sprite->makeGraphic(6, 6, 0xFF302010);
         group->add(sprite);
         held.push_back(group);
     }},
    {"tilemap",
     [](VwState&) {
         auto map = make<test::TestTilemap>();
         map->loadMapFrom2DArray({{0, 1}, {1, 0}}, Dynamic(VwG::bitmap->create(16, 8, 0xFF0000FF)), 8, 8);
         held.push_back(map);
     }},
    {"tween on a sprite",
     [](VwState&) {
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         watch(VwTween::tween(sprite, Dynamic(runtime::record({{"x", 50.0}})), 10));
         watch(VwTween::color(sprite, 10, 0xFFFFFFFF, 0xFF000000));
         watch(VwTween::linearMotion(sprite, 0, 0, 10, 10, 10));
     }},
    {"tween on a manager of its own",
     [](VwState&) {
         auto tweens = make<VwTweenManager>();
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         watch(tweens->tween(sprite, Dynamic(runtime::record({{"y", 50.0}})), 10));
         held.push_back(tweens);
     }},
    {"timer on a sprite",
     [](VwState&) {
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         auto timer = make<VwTimer>();
         timer->start(10, [sprite](VwTimer*) { sprite->kill(); });
         watch(timer);
     }},
    {"timer on a manager of its own",
     [](VwState&) {
         auto timers = make<VwTimerManager>();
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         auto timer = make<VwTimer>(timers);
         timer->start(
             10, [sprite](VwTimer*) { sprite->kill(); }, 0);
         watch(timer);
         held.push_back(timers);
     }},
    {"flicker",
     [](VwState&) {
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         VwFlicker::flicker(sprite, 10);
     }},
    {"path",
     [](VwState&) {
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         sprite->set_path(make<VwPath>())->start(std::vector<Ref<VwPoint>>{VwPoint::get(0, 0), VwPoint::get(50, 50)});
     }},
    {"camera following a sprite",
     [](VwState&) {
         auto camera = make<VwCamera>(0, 0, 50, 50);
         auto sprite = keep(make<VwSprite>());
         sprite->makeGraphic(4, 4);
         sprite->set_camera(camera);
         camera->follow(sprite);
         held.push_back(camera);
     }},
    {"sub-state",
     [](VwState& state) {
         auto sub = make<VwSubState>(0xFF000000);
         watch(sub);
         auto sprite = make<VwSprite>();
         sprite->makeGraphic(4, 4);
         sub->add(sprite);
         state.openSubState(sub);
     }},
    {"sound",
     [](VwState&) {
         auto sound = VwG::sound->load(Dynamic(SOUND));
         if (!sound->get_length()) throw runtime::Error("no sound");
         held.push_back(sound);
     }},
};

// The cases to run: all, or the one given by --case N.
int onlyCase = -1;

void runCases(VwState& state) {
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        if (onlyCase >= 0 && i != onlyCase) continue;
        try {
            cases[i].make(state);
            checkLoaded();
        } catch (const runtime::Error& e) {
            throw runtime::Error(std::string(cases[i].name) + ": " + e.what());
        }
    }
    playing = &state;
    for (const auto& object : held)
        if (playsInState(object)) state.add(runtime::cast<VwBasic>(object));
}

class FirstState : public VwState {
public:
    RUNTIME_CLASS(FirstState)
    void create() override { runCases(*this); }
};

class SecondState : public VwState {
public:
    RUNTIME_CLASS(SecondState)
    void create() override { runCases(*this); }
};

RUNTIME_DEFINE_CLASS(EngineAssets) {
    return runtime::ClassBuilder<Self>("test.EngineAssets", &platform::AssetLibrary::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(FirstState) {
    return runtime::ClassBuilder<Self>("test.FirstState", &VwState::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(SecondState) {
    return runtime::ClassBuilder<Self>("test.SecondState", &VwState::staticClass()).constructor<>();
}

// Two records that hold each other, dropped: what the checker must report.
[[gnu::noinline]] void leaveACycle() {
    auto a = make<runtime::Record>();
    auto b = make<runtime::Record>();
    a->set("other", Dynamic(Ref<runtime::Object>(b)));
    b->set("other", Dynamic(Ref<runtime::Object>(a)));
}

}  // namespace

int main(int argc, char** argv) {
    const bool leak = argc > 1 && std::strcmp(argv[1], "--leak") == 0;
    if (argc > 2 && std::strcmp(argv[1], "--case") == 0) onlyCase = std::atoi(argv[2]);
    return runtime::runMain([leak] {
        auto backend = platform::HeadlessBackend::install();
        platform::Assets::registerLibrary("default", make<EngineAssets>());
        int32_t now = 0;
        platform::Lib::create(
            [&] {
                auto game = make<VwGame>(100, 100, &FirstState::staticClass(), 1.0, 60, 60, true);
                game->getTimer = [&now] { return now; };
                platform::Lib::current()->addChild(game);
            },
            100, 100, 60, 0x000000);
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                now += 17;
                backend->advanceFrames(1);
            }
        };
        // Each state's cases live a few frames, are let go and the game plays on.
        for (int state = 0; state < 2; ++state) {
            frames(10);
            letGo();
            frames(10);
            if (state == 0) VwG::switchState(make<SecondState>());
        }
        if (leak) leaveACycle();
        VwG::shutdown();
        checkAllGone();
        std::printf("dropped %zu cases\n", onlyCase >= 0 ? 1 : cases.size());
        std::fflush(stdout);
    });
}
