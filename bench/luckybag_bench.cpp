// The lucky bag's ten-draw, frame by frame from the draw to its last reveal, with each frame's
// update (input, frame events, tweens, timers) and render (software renderer) timed apart; and
// one evolution of the strengthening screen (the new character picture in Chara and on the
// shooter). Budgets: worst update 1 ms, worst render 6 ms, an evolution 2 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Times the two halves of every frame: from the end of the previous frame's render to the end
// of the network phase, and from there to the end of this frame's render.
struct FrameTimer {
    plat::Loop& loop;
    plat::Loop::HookId net = 0, render = 0;
    Clock::time_point frameStart = Clock::now(), updateEnd = Clock::now();
    double worstUpdate = 0, worstRender = 0, sumUpdate = 0, sumRender = 0;
    long frames = 0;

    explicit FrameTimer(plat::Loop& l) : loop(l) {
        net = loop.addHook(plat::Phase::Network, [this](double) {
            updateEnd = Clock::now();
            const double u =
                std::chrono::duration<double, std::milli>(updateEnd - frameStart).count();
            worstUpdate = std::max(worstUpdate, u);
            sumUpdate += u;
        });
        render = loop.addHook(plat::Phase::Render, [this](double) {
            const double r = msSince(updateEnd);
            worstRender = std::max(worstRender, r);
            sumRender += r;
            ++frames;
            frameStart = Clock::now();
        });
    }
    ~FrameTimer() {
        loop.removeHook(net);
        loop.removeHook(render);
    }
};

void closeDialogs(GameMain& g, plat::Platform& p) {
    for (int i = 0; i < 5 && g.dialog; ++i) {
        g.closeDialog(g.dialog.get(), {});
        p.step(1);
    }
}

void BM_LuckyBagTenDraw(benchmark::State& state) {
    auto& b = bench::bootedGame();
    GameMain& g = *b.game;
    plat::Platform& p = *b.platform;
    double worstUpdate = 0, worstRender = 0, sumUpdate = 0, sumRender = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeDialogs(g, p);
        // Every skill owned: the wins are power-up cards, the heaviest reveals.
        for (int k = 1; k <= 14; ++k) g.saveLocal("wazaLv" + std::to_string(k), 1);
        g.saveLocal("gacyaLv", 15);
        g.saveLocal("gacyaNoitceLv", 15);
        g.saveLocal("gem", 10);
        for (const char* screen : {"Game2", "Kyouka", "Gacha"})
            if (auto s = g.root2->getChildByName(screen)) s->visible = false;
        g.updateGacha();
        p.step(30);
        state.ResumeTiming();

        FrameTimer timer(p.loop());
        g.onGacha10();
        p.step(60 * 3 / 2 + 2);
        p.random().queue({0.9, 0.1, 0.9, 0.1, 0.1, 0.9, 0.1, 0.1, 0.1, 0.9});
        // Four cards at 2 s and six other reveals at 1 s, then the last one's flight.
        p.step(60 * 17);
        worstUpdate = std::max(worstUpdate, timer.worstUpdate);
        worstRender = std::max(worstRender, timer.worstRender);
        sumUpdate += timer.sumUpdate;
        sumRender += timer.sumRender;
        frames += timer.frames;
    }
    state.counters["worst_update_ms"] = worstUpdate;
    state.counters["worst_render_ms"] = worstRender;
    state.counters["mean_update_ms"] = frames ? sumUpdate / frames : 0;
    state.counters["mean_render_ms"] = frames ? sumRender / frames : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LuckyBagTenDraw)->Iterations(2)->Unit(benchmark::kMillisecond);

// One evolution: "evoLv" + 1, the pop, and the next character drawn into Chara and onto the
// shooter.
void BM_KyoukaEvolution(benchmark::State& state) {
    auto& b = bench::bootedGame();
    GameMain& g = *b.game;
    plat::Platform& p = *b.platform;
    closeDialogs(g, p);
    g.initGame();  // a first boot waits for the name; the shooter must be there
    g.saveLocal("evoLv", 0);
    for (auto _ : state) g.evolveKyoukaChara();
    p.step(60);
}
BENCHMARK(BM_KyoukaEvolution)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One frame of the lucky bag at rest with a prize's turning halo (arg 1) or without (arg 0).
void BM_LuckyBagHaloFrame(benchmark::State& state) {
    auto& b = bench::bootedGame();
    GameMain& g = *b.game;
    plat::Platform& p = *b.platform;
    closeDialogs(g, p);
    for (const char* screen : {"Game2", "Kyouka", "Gacha"})
        if (auto s = g.root2->getChildByName(screen)) s->visible = false;
    g.updateGacha();
    if (state.range(0) == 1) g.addGachaHalo(true, 0);
    p.step(10);
    FrameTimer timer(p.loop());
    for (auto _ : state) p.step(1);
    state.counters["mean_render_ms"] = timer.frames ? timer.sumRender / timer.frames : 0;
    g.updateGacha();
}
BENCHMARK(BM_LuckyBagHaloFrame)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
