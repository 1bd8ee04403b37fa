// Text costs of the booted game, headless on the software renderer:
//   OnePopup: laying out one outlined damage number in the shared field and drawing it into a
//     bitmap (what each of the battle's popups costs when it starts).
//   FrameWithThirtyPopupsASecond: whole frames while a new damage popup starts every second
//     frame (30 a second), each rising for 2.1 s, so some 63 are on screen at once.
//   FrameWithTwentyChangingTexts: whole frames with 20 text fields whose text changes every
//     frame (counters), each laid out and drawn anew.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

struct BootedGame {
    BootedGame() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat::PlatformOptions o;
        o.headless = true;
        o.virtualTime = true;
        o.dataDir = "/tmp/game-bench-text";
        platform = std::make_unique<plat::Platform>(o);
        game = GameMain::start(*platform, GameMain::loadStartupFiles(*platform));
        while (!game->isBooted()) platform->step(1);
        platform->step(60);
    }
    ~BootedGame() {
        game.reset();
        platform.reset();
    }
    std::unique_ptr<plat::Platform> platform;
    std::shared_ptr<GameMain> game;
};

std::string damageText(long n) {
    return "<font size='40' color='#FFFFFF'>" + std::to_string(n) + "</font>";
}

void OnePopup(benchmark::State& state) {
    BootedGame b;
    long n = 1000;
    for (auto _ : state) {
        plat::Value dispose = b.game->animeTxtY(damageText(++n), 320, 400, 0xFF0000, 2.1, -250,
                                                false, 2);
        dispose();
    }
}
BENCHMARK(OnePopup)->Unit(benchmark::kMicrosecond);

void FrameWithThirtyPopupsASecond(benchmark::State& state) {
    BootedGame b;
    long frame = 0;
    auto popupFrame = [&] {
        if (++frame % 2 == 0)
            b.game->animeTxtY(damageText(frame * 37 % 100000), 200 + frame % 240, 400,
                              0xFF0000, 2.1, -250, false, 2);
        b.platform->step(1);
    };
    for (int i = 0; i < 180; ++i) popupFrame();  // up to the steady number on screen
    for (auto _ : state) popupFrame();
}
BENCHMARK(FrameWithThirtyPopupsASecond)->Unit(benchmark::kMillisecond);

void FrameWithTwentyChangingTexts(benchmark::State& state) {
    BootedGame b;
    std::vector<plat::TextFieldRef> fields;
    for (int i = 0; i < 20; ++i) {
        auto f = std::make_shared<plat::TextField>();
        f->x = 20 + (i % 2) * 320;
        f->y = 120 + (i / 2) * 70;
        f->setAutoSize(plat::AutoSize::Left);
        b.game->addChild(f);
        fields.push_back(f);
    }
    long n = 0;
    for (auto _ : state) {
        ++n;
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i]->setHtmlText("<font size='28' color='#333333'>EXP " +
                                   b.game->addComma(static_cast<double>(n * 97 + i * 1013)) +
                                   "</font>");
        b.platform->step(1);
    }
}
BENCHMARK(FrameWithTwentyChangingTexts)->Unit(benchmark::kMillisecond);

}  // namespace
