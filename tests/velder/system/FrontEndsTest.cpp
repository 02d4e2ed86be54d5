/*
 * Tests the plugin and camera front ends. The plugin list starts with the global timer and tween
 * managers and refuses a second plugin whose class shares a simple name. It updates only active
 * plugins and draws only visible ones. The camera tests use a fixture that runs a started 30 by 20
 * game on the headless stage. They check that reset and remove renumber the cameras and fire their
 * signals, and that the alpha of the background colour blends over the black stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/PluginFrontEnd.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

// A plugin that counts its update and draw calls, so the front end's checks of the active and
// visible flags can be seen.
class Plugin : public VwBasic {
public:
    RUNTIME_CLASS(Plugin)
    int updates = 0, draws = 0;
    void update(double) override { ++updates; }
    void draw() override { ++draws; }
};
class OtherPlugin : public Plugin {
public:
    RUNTIME_CLASS(OtherPlugin)
};
// Same simple name as Plugin, another package.
class PluginElsewhere : public Plugin {
public:
    RUNTIME_CLASS(PluginElsewhere)
};

// Registered as test.Plugin, while PluginElsewhere is test.more.Plugin: another package, the same
// simple name.
RUNTIME_DEFINE_CLASS(Plugin) {
    return runtime::ClassBuilder<Self>("test.Plugin", &VwBasic::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(OtherPlugin) {
    return runtime::ClassBuilder<Self>("test.OtherPlugin", &Plugin::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(PluginElsewhere) {
    return runtime::ClassBuilder<Self>("test.more.Plugin", &Plugin::staticClass()).constructor<>();
}

}  // namespace

TEST(PluginFrontEnd, AddGetRemoveAndTheFlags) {
    velder::test::FreshVwG fresh;  // making the front end replaces the global managers
    auto plugins = make<PluginFrontEnd>();
    // It starts with the timer manager and then the tween manager, the global ones.
    ASSERT_EQ(plugins->list.size(), 2u);
    EXPECT_EQ(plugins->list[0], VwTimer::globalManager);
    EXPECT_EQ(plugins->list[1], VwTween::globalManager);
    auto p = make<Plugin>();
    auto q = make<OtherPlugin>();
    EXPECT_EQ(plugins->add(p), p);
    EXPECT_EQ(plugins->add(q), q);
    auto twin = make<PluginElsewhere>();
    // add returns the plugin it was given even when it refuses it, so the list size is the real
    // check.
    EXPECT_EQ(plugins->add(twin), twin);  // same simple name: refused
    EXPECT_EQ(plugins->list.size(), 4u);
    EXPECT_EQ(plugins->get(&OtherPlugin::staticClass()), q);
    EXPECT_EQ(plugins->get(&Plugin::staticClass()), p);

    p->set_active(false);
    q->set_visible(false);
    // p is inactive, so it is skipped by update; q is invisible, so it is skipped by draw; each is
    // still handled by the other pass.
    plugins->update(0.1);
    plugins->draw();
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(p->draws, 1);
    EXPECT_EQ(q->updates, 1);
    EXPECT_EQ(q->draws, 0);

    EXPECT_EQ(plugins->remove(twin), twin);  // not listed: nothing changes
    EXPECT_EQ(plugins->list.size(), 4u);
    // removeType reports whether anything was removed: true the first time, false once no plugin
    // of that class is left.
    EXPECT_TRUE(plugins->removeType(&OtherPlugin::staticClass()));
    EXPECT_FALSE(plugins->removeType(&OtherPlugin::staticClass()));
    EXPECT_EQ(plugins->list.size(), 3u);
    plugins->remove(p);
    EXPECT_EQ(plugins->list.size(), 2u);
    EXPECT_EQ(plugins->get(&Plugin::staticClass()), nullptr);
}

namespace {

// A started game of the given size on a headless stage, in the test's own VwG.
class CameraFrontEndTest : public ::testing::Test {
protected:
    // The game is 30 by 20 on a stage of the same size with a black background, and getTimer is
    // fixed at 0.
    void SetUp() override {
        backend = platform::HeadlessBackend::install();
        platform::Lib::create(
            [&] {
                game = make<VwGame>(30, 20, nullptr, 1.0, 60, 60, true);
                game->getTimer = [] { return 0; };
                platform::Lib::current()->addChild(game);
            },
            30, 20, 60, 0x000000);
    }
    // Samples the centre pixel of the stage.
    uint32_t pixel() { return backend->frameBuffer().getPixel32(15, 10); }

    // Declared before backend and game, so it is constructed before them and destroyed after them.
    velder::test::FreshVwG fresh;
    Ref<platform::HeadlessBackend> backend;
    Ref<VwGame> game;
};

}  // namespace

TEST_F(CameraFrontEndTest, ResetRemovesEveryCameraAndInstallsOne) {
    auto& cameras = *VwG::cameras;
    cameras.add(make<VwCamera>(0, 0, 5, 5));
    cameras.add(make<VwCamera>(0, 0, 5, 5));
    std::vector<int32_t> removed;
    int added = 0;
    cameras.cameraRemoved.add([&](Ref<VwCamera> c) { removed.push_back(c->ID); });
    cameras.cameraAdded.add([&](Ref<VwCamera>) { ++added; });
    // reset removes the two added cameras and the game's own camera, three in all, then adds one
    // camera sized to the game.
    cameras.reset();
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(added, 1);
    ASSERT_EQ(cameras.list->size(), 1u);
    EXPECT_EQ(VwG::camera->width(), 30);
    EXPECT_EQ(VwG::camera->height(), 20);
    // The new list becomes VwCamera::defaultCameras.
    EXPECT_EQ(VwCamera::defaultCameras, cameras.list);

    auto mine = make<VwCamera>(0, 0, 7, 7);
    mine->ID = 9;
    // Resetting with a given camera installs it as VwG::camera and renumbers it to ID 0.
    cameras.reset(mine);
    EXPECT_EQ(VwG::camera, mine);
    EXPECT_EQ(mine->ID, 0);
    // The handlers capture this test's locals, so they are removed before those locals go out of
    // scope.
    cameras.cameraRemoved.removeAll();
    cameras.cameraAdded.removeAll();
}

TEST_F(CameraFrontEndTest, RemoveRenumbersAndMayKeepTheCamera) {
    auto& cameras = *VwG::cameras;
    auto first = VwG::camera;
    auto b = cameras.add(make<VwCamera>(0, 0, 5, 5));
    auto c = cameras.add(make<VwCamera>(0, 0, 5, 5));
    // IDs follow list positions: the game's camera is 0, b is 1 and c is 2.
    EXPECT_EQ(c->ID, 2);
    // Removing with false keeps the camera alive but takes its sprite off the game, and the
    // cameras after it shift down by one.
    cameras.remove(first, false);
    EXPECT_EQ(b->ID, 0);
    EXPECT_EQ(c->ID, 1);
    EXPECT_TRUE(first->exists());  // kept
    EXPECT_FALSE(game->contains(first->flashSprite));
    cameras.remove(first);  // no longer listed: nothing
    EXPECT_TRUE(first->exists());
    cameras.remove(b);
    EXPECT_FALSE(b->exists());
}

TEST_F(CameraFrontEndTest, BackgroundColourAndItsAlpha) {
    struct Case {
        uint32_t bg;
        uint32_t expected;  // over the black stage
    };
    // Full-alpha green shows as given. Alpha-0 red leaves the black stage. Alpha-0x80 red over
    // black gives a red channel of about 0x80.
    for (const Case& k : {Case{0xFF00FF00, 0xFF00FF00}, Case{0x00FF0000, 0xFF000000}, Case{0x80FF0000, 0xFF800000}}) {
        VwG::cameras->set_bgColor(k.bg);
        EXPECT_EQ(VwG::cameras->get_bgColor(), k.bg);
        backend->advanceFrames(1);
        const uint32_t p = pixel();
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((k.expected >> 16) & 0xFF), 1)
            << std::hex << k.bg;
        EXPECT_EQ(p & 0xFF00, k.expected & 0xFF00) << std::hex << k.bg;
    }
    // An invisible camera is neither cleared nor repainted.
    VwG::camera->set_visible(false);
    VwG::cameras->set_bgColor(0xFF0000FF);
    backend->advanceFrames(1);
    EXPECT_NE(pixel(), 0xFF0000FFu);
}

TEST(CameraFrontEnd, BackgroundColourWithoutACamera) {
    velder::test::FreshVwG fresh;  // no camera yet
    EXPECT_EQ(VwG::cameras->get_bgColor(), 0xFF000000u);
}
