// Sprite soak: a game on the headless stage makes 10,000 sprites a second (167 a frame at 60
// frames a second of wall-clock time) in the ways games make them, keeps each a quarter of a
// second in its state with a tween or a timer on some, then takes it out and lets it go without
// destroy. Resident memory must stay flat: the program prints it once a second and compares
// the mean of the first sixth of the run with that of the last sixth (10 s each in a minute),
// failing when it grew by more than 5 %.
//
//     sprite_soak_bench [seconds]
//
// The soak proper runs a minute (60); without an argument it runs 6 seconds, so that
// `make bench` stays quick.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/VarTween.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int32_t PER_FRAME = 167;
constexpr int32_t LIFETIME_FRAMES = 15;
const std::string ASSET = "velder/images/ui/button.png";

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The kinds of sprite the soak cycles through.
Ref<VwSprite> makeSprite(int32_t index) {
    auto sprite = make<VwSprite>(index % 100, (index / 100) % 100);
    switch (index % 6) {
        case 0:
            sprite->makeGraphic(16, 16, 0xFFFFFFFF);
            break;
        case 1:
            sprite->makeGraphic(8, 8, 0xFF00FF00, true);
            break;
        case 2:
            sprite->loadGraphic(Dynamic(ASSET), true, 8, 8);
            sprite->get_animation()->add("blink", {0, 1, 2});
            sprite->get_animation()->play("blink");
            break;
        case 3:
            sprite->set_frames(VwTileFrames::fromGraphic(VwG::bitmap->create(32, 8, 0xFF808080), VwPoint::get(8, 8)));
            break;
        case 4:
            sprite->makeGraphic(4, 4, 0xFFFF0000);
            VwTween::tween(sprite, Dynamic(runtime::record({{"x", 90.0}})), 0.5);
            break;
        default:
            sprite->makeGraphic(4, 4, 0xFF0000FF);
            make<VwTimer>()->start(0.1, [sprite](VwTimer*) { sprite->set_visible(false); });
            break;
    }
    return sprite;
}

int64_t made = 0;

// Makes a frame's sprites and takes out those made LIFETIME_FRAMES frames before.
class SoakState : public VwState {
public:
    RUNTIME_CLASS(SoakState)

    void update(double elapsed) override {
        std::vector<Ref<VwSprite>> batch;
        for (int32_t i = 0; i < PER_FRAME; ++i) {
            batch.push_back(makeSprite(int32_t(made++)));
            add(batch.back());
        }
        batches_.push_back(std::move(batch));
        if (batches_.size() > LIFETIME_FRAMES) {
            for (const auto& sprite : batches_.front()) remove(sprite, true);
            batches_.pop_front();
        }
        VwState::update(elapsed);
    }

private:
    std::deque<std::vector<Ref<VwSprite>>> batches_;
};

RUNTIME_DEFINE_CLASS(SoakState) {
    return runtime::ClassBuilder<Self>("bench.SoakState", &VwState::staticClass()).constructor<>();
}

double mean(const std::vector<double>& values, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += values[i];
    return sum / double(to - from);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 6;
    if (seconds < 6) {
        std::fprintf(stderr, "sprite_soak_bench: at least 6 seconds\n");
        return 2;
    }
    bool flat = false;
    runtime::runMain([&] {
        auto backend = platform::HeadlessBackend::install();
        Ref<VwGame> game;
        int32_t now = 0;
        platform::Lib::create(
            [&] {
                game = make<VwGame>(100, 100, &SoakState::staticClass(), 1.0, 60, 60, true);
                game->getTimer = [&now] { return now; };
                platform::Lib::current()->addChild(game);
            },
            100, 100, 60, 0x000000);

        using Clock = std::chrono::steady_clock;
        const auto frameTime = std::chrono::microseconds(16667);
        const auto start = Clock::now();
        auto next = start;
        std::vector<double> samples;  // resident megabytes, once a second
        for (int frame = 0; frame < seconds * 60; ++frame) {
            now += 17;
            backend->advanceFrames(1);
            next += frameTime;
            std::this_thread::sleep_until(next);
            if ((frame + 1) % 60 == 0) {
                samples.push_back(residentMegabytes());
                std::printf("%3d s  resident %7.1f MB\n", (frame + 1) / 60, samples.back());
                std::fflush(stdout);
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const size_t window = samples.size() / 6;
        const double first = mean(samples, 0, window), last = mean(samples, samples.size() - window, samples.size());
        flat = last <= first * 1.05;
        std::printf(
            "made %lld sprites in %.1f s (%.0f a second); resident mean of the first %zu s %.1f MB, "
            "of the last %zu s %.1f MB (%+.1f %%): %s\n",
            static_cast<long long>(made), wall, made / wall, window, first, window, last, 100 * (last / first - 1),
            flat ? "flat" : "GROWING");
        VwG::shutdown();
    });
    return flat ? 0 : 1;
}
