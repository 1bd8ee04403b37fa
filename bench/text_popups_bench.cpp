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
#include "bench_game.h"
#include "platform/platform.h"

namespace {

std::string damageText(long n) {
    return "<font size='40' color='#FFFFFF'>" + std::to_string(n) + "</font>";
}

void OnePopup(benchmark::State& state) {
    auto& b = bench::bootedGame();
    long n = 1000;
    for (auto _ : state) {
        plat::Value dispose =
            b.game->animeTxtY(damageText(++n), 320, 400, 0xFF0000, 2.1, -250, false, 2);
        dispose();
    }
}
BENCHMARK(OnePopup)->Unit(benchmark::kMicrosecond);

void FrameWithThirtyPopupsASecond(benchmark::State& state) {
    auto& b = bench::bootedGame();
    long frame = 0;
    auto popupFrame = [&] {
        if (++frame % 2 == 0)
            b.game->animeTxtY(damageText(frame * 37 % 100000), 200 + frame % 240, 400, 0xFF0000,
                              2.1, -250, false, 2);
        b.platform->step(1);
    };
    for (int i = 0; i < 180; ++i) popupFrame();  // up to the steady number on screen
    for (auto _ : state) popupFrame();
}
BENCHMARK(FrameWithThirtyPopupsASecond)->Unit(benchmark::kMillisecond);

void FrameWithTwentyChangingTexts(benchmark::State& state) {
    auto& b = bench::bootedGame();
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
