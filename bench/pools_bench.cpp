// The battle's busiest frame and a long list under the finger, on the real game booted
// headless with the software renderer. Update (frame events and tweens) and drawing are timed
// apart; the aims are under 1 ms to update and under 5 ms to draw the full pool frame (6 ms
// was the first aim). Each drawn frame is also set against the floor, a plain opaque copy of
// a whole frame's pixels timed right after it: "floor_ms" and "x_floor", the frame over it.
//   PoolFlightUpdate / PoolFlightRender: every pooled clip in flight at once, each with its
//   own tween: 340 shells (the 20 charge stars turning), 77 experience orbs, 24 explosions
//   and 24 item icons.
//   ScrollListDragUpdate / ScrollListDragRender: a 300-row list following a finger that moves
//   every frame.
// Each runs a fixed number of frames on the shared booted game and leaves it as it found it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "bench_game.h"
#include "platform/platform.h"

namespace {

using plat::Value;

using bench::GameFrames;

// Every pooled clip back to rest: no tweens, hidden.
void restEveryPoolClip(GameMain& g) {
    for (auto* pool :
         {&g._myShellCache1, &g._myShellCache2, &g._myShellCache3, &g._expCache, &g._bakuhaCache,
          &g._itemPowCache, &g._itemHomingCache, &g._itemSpeedCache, &g._itemExpCache})
        for (auto& clip : *pool) g.resetShell(clip);
}

long hitTests = 0, hits = 0;

// Sends every pooled clip on its way for the next two seconds, as the battle flies them:
// ordinary and power shells straight up at scale 0.65 (one in thirty large, at 2), charge stars
// at 1.1 turning as they go, orbs to the experience counter, explosions growing and fading,
// and item icons in arcs. Each shell tests its distance to the enemy every frame, as the
// battle's hit test does.
void launchEveryPoolClip(GameMain& g) {
    auto rnd = [&g](double a, double b) { return g.Rad3(a, b); };
    auto fly = [&](const plat::ClipRef& clip, double x0, double y0, double x1, double y1,
                   double bend) {
        clip->x = x0, clip->y = y0;
        auto o = plat::record({{"t", 2}, {"x", x1}, {"y", y1}, {"tr", g.easeNone}});
        if (bend != 0) o->set("be", plat::record({{"y", y0 + bend}}));
        g.T(Value(clip), o);
        return o;
    };
    auto hitTest = [](const plat::ClipRef& shell) {
        plat::MovieClip* raw = shell.get();
        return Value::fn([raw] {
            ++hitTests;
            const double dx = raw->x - 320, dy = raw->y - 300;
            // A hit is counted, not shown: a changed alpha would make every shell a fading copy.
            if (dx * dx + dy * dy < 77 * 77) ++hits;
        });
    };
    for (int kind : {1, 2, 3}) {
        const std::size_t n = kind == 2 ? g._myShellLen2 : g._myShellLen1;
        for (std::size_t i = 0; i < n; ++i) {
            plat::ClipRef shell = g.getMyShellCache(kind);
            const double scale = kind == 2 ? 1.1 : (i % 30 == 0 ? 2 : 0.65);
            shell->scaleX = shell->scaleY = scale;
            shell->x = rnd(200, 440), shell->y = rnd(560, 700);
            auto o = plat::record({{"t", 2},
                                   {"x", shell->x + rnd(-300, 300)},
                                   {"y", -100},
                                   {"tr", g.easeNone},
                                   {"up", hitTest(shell)}});
            if (kind == 2) o->set("r", (i % 2 ? 7 : -7) * 120);
            g.T(Value(shell), o);
        }
    }
    for (std::size_t i = 0; i < g._expCacheLen; ++i)
        fly(g.getExpCache(), rnd(220, 420), rnd(250, 350), 80, 40, -300);
    for (std::size_t i = 0; i < g._bakuhaCacheLen; ++i) {
        // Swells to its size halfway and shrinks away; most blasts are small, some large.
        auto blast = g.getBakuhaCache();
        const double size = i % 4 == 0 ? 0.8 : 0.4;
        blast->x = rnd(180, 460), blast->y = rnd(220, 380);
        blast->scaleX = blast->scaleY = 0;
        g.T(Value(blast),
            plat::record({{"t", 2}, {"s", 0}, {"be", plat::record({{"s", 2 * size}})}}));
    }
    for (int kind : {1, 2, 3, 4})
        for (int i = 0; i < 6; ++i) fly(g.getItemCache(kind), 320, 600, rnd(40, 600), 700, -400);
}

constexpr int FramesPerLaunch = 110;  // relaunch before the two-second flights end

// The floor a frame is set against: every pixel of the stage copied once, opaque.
struct FrameCopy {
    std::vector<std::uint32_t> from = std::vector<std::uint32_t>(640 * 960, 0xFF336699u);
    std::vector<std::uint32_t> to = std::vector<std::uint32_t>(640 * 960);
    void copy() {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
};

void runPoolFrames(benchmark::State& state, bool timeRender) {
    FrameCopy floor;
    double renderNs = 0, floorNs = 0;
    GameFrames b;
    GameMain& g = b.game;
    launchEveryPoolClip(g);
    for (int i = 0; i < 5; ++i) b.update(), b.render();
    int frame = 5;
    for (auto _ : state) {
        if (++frame % FramesPerLaunch == 0) {
            state.PauseTiming();
            launchEveryPoolClip(g);
            state.ResumeTiming();
        }
        if (timeRender) {
            state.PauseTiming();
            b.update();
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            b.render();
            const auto t1 = std::chrono::steady_clock::now();
            state.PauseTiming();
            floor.copy();
            const auto t2 = std::chrono::steady_clock::now();
            state.ResumeTiming();
            renderNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
            floorNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        } else {
            b.update();
        }
    }
    if (timeRender) {
        state.counters["floor_ms"] = floorNs / 1e6 / static_cast<double>(state.iterations());
        state.counters["x_floor"] = floorNs > 0 ? renderNs / floorNs : 0;
    }
    state.counters["tweens"] = static_cast<double>(b.platform().tweens().size());
    state.counters["hit tests/frame"] = static_cast<double>(hitTests) / static_cast<double>(frame);
    state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(frame);
    hitTests = hits = 0;
    restEveryPoolClip(g);
}

void PoolFlightUpdate(benchmark::State& state) {
    runPoolFrames(state, false);
}
BENCHMARK(PoolFlightUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void PoolFlightRender(benchmark::State& state) {
    runPoolFrames(state, true);
}
BENCHMARK(PoolFlightRender)->Unit(benchmark::kMillisecond)->Iterations(300);

void runListDrag(benchmark::State& state, bool timeRender) {
    GameFrames b;
    GameMain& g = b.game;
    auto items = plat::list();
    for (int i = 0; i < 300; ++i) {
        auto item = plat::record({{"frame", 1 + (i * 37) % 831}, {"rare2", 1 + i % 3}});
        item->set("init", Value::fn([i](plat::Args a) {
                      auto row = a[0].as<plat::MovieClip>();
                      auto field = row ? std::dynamic_pointer_cast<plat::TextField>(
                                             row->getChildByName("_txt"))
                                       : nullptr;
                      if (field)
                          field->setHtmlText("Player " + std::to_string(i + 1) +
                                             "\n<font size='22' color='#888888'>Stage " +
                                             std::to_string(100 + 7 * i) + "</font>");
                  }));
        items->push(Value(item));
    }
    auto layer = g.addScrollUI(items, Value(), "battleRandomScrollPos", nullptr, 16, false, -2000);
    plat::Stage& stage = b.platform().stage();
    stage.pointerDown(320, 500);
    for (int i = 0; i < 5; ++i) b.update(), b.render();
    int frame = 0;
    for (auto _ : state) {
        // The finger sweeps up and down by 300 px, 6 px a frame.
        const int phase = frame++ % 100;
        stage.pointerMove(320, 500 - 6 * (phase < 50 ? phase : 100 - phase));
        if (timeRender) {
            state.PauseTiming();
            b.update();
            state.ResumeTiming();
            b.render();
        } else {
            b.update();
        }
    }
    stage.pointerUp(320, 500);
    int shown = 0;
    for (auto& row : layer->children()) shown += row->visible;
    state.counters["rows shown"] = shown;
    layer->get("dispose")();
}

void ScrollListDragUpdate(benchmark::State& state) {
    runListDrag(state, false);
}
BENCHMARK(ScrollListDragUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void ScrollListDragRender(benchmark::State& state) {
    runListDrag(state, true);
}
BENCHMARK(ScrollListDragRender)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

// ---------------------------------------------------------------- the peak battle frame
// The busiest frame a player can make, built through the game's own operations: every skill
// owned and fired again as its effect ends (so the four boosts and the auto tap always run,
// and the bomb, mines, ball, slot, parade and orb keep putting objects on the field; the
// time extension is refused off a boss stage), shootCoin until every pooled shell flies,
// experience bursts until all 77 orbs fly, explosions until all 24 show, 30 hits a second
// with their damage popups, and an enemy that never falls. Every frame's update and drawing
// are timed apart over GAME_PEAK_SECONDS of virtual time (10 minutes when not given); the
// counters give the median and the worst frame in ms and the live tweens at the end.
//   The top-up shells go out as shots launched with the boosts off (straight, at the ordinary
//   speed, one in two a plain coin): launched under the boosts they would home in and hit
//   within a fraction of a second, or cross in 0.2 s, and no number of shots would keep all
//   three pools in the air; the hits stay near the 30 a second the frame is built for. The
//   boosts still run for everything else (the hits' damage, the auto tap's own shots). The
//   top-up and the hits are game operations of the frame and count as its update.

namespace {

int visibleCount(const std::vector<plat::ClipRef>& pool) {
    int n = 0;
    for (const auto& c : pool) n += c->visible;
    return n;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BattlePeakFrame(benchmark::State& state) {
    GameFrames b;
    GameMain& g = b.game;
    if (!g.battle) g.initGame();
    for (int id = 1; id <= 14; ++id) g.saveLocal("wazaLv" + std::to_string(id), 1);
    g.saveLocal("lv1", 25);
    for (int i = 0; i < 120; ++i) b.update();  // the first enemy comes in

    const char* env = std::getenv("GAME_PEAK_SECONDS");
    const double seconds = env ? std::atof(env) : 600;
    const int frames = static_cast<int>(seconds * 60);
    const std::size_t shellCount = g._myShellLen1 + g._myShellLen2 + g._myShellLen3;
    std::vector<double> updates, renders;
    updates.reserve(frames);
    renders.reserve(frames);
    double shellsFlying = 0, orbsFlying = 0, blastsShowing = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point z) {
        return std::chrono::duration<double, std::milli>(z - a).count();
    };

    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            const auto t0 = Clock::now();
            // Every 16.5 s every skill is ready again and fired, as presses on the strip do.
            if (f % 990 == 0) {
                for (int id = 1; id <= 14; ++id) {
                    g.saveLocal("wazaGoal" + std::to_string(id), 1);
                    g.startSkill(id - 1);
                }
            }
            g._enemy_hp = g._enemy_hp_max = 1e15;
            std::size_t flying = visibleCount(g._myShellCache1) + visibleCount(g._myShellCache2) +
                                 visibleCount(g._myShellCache3);
            for (int shot = 0; flying < shellCount && shot < 40; ++shot) {
                const double powRate = g._powRate, speedRate = g._speedRate;
                const bool homing = g._isHoming;
                if (shot % 2 == 1) g._powRate = 1;
                g._speedRate = 1;
                g._isHoming = false;
                g.shootCoin(true, shot % 20 == 0);
                g._powRate = powRate;
                g._speedRate = speedRate;
                g._isHoming = homing;
                flying = visibleCount(g._myShellCache1) + visibleCount(g._myShellCache2) +
                         visibleCount(g._myShellCache3);
            }
            if (f % 20 == 0) {
                const int orbs = visibleCount(g._expCache);
                if (orbs < static_cast<int>(g._expCacheLen))
                    g.animeCoinSpread(static_cast<int>(g._expCacheLen) - orbs, nullptr, 0, -100);
            }
            for (int k = visibleCount(g._bakuhaCache); k < static_cast<int>(g._bakuhaCacheLen); ++k)
                g.addBakuhatu(nullptr, g.Rad3(-200, 200), g.Rad3(-300, 0), 0.6);
            if (f % 2 == 0) g.attackTap(nullptr);
            const auto t1 = Clock::now();
            b.update();
            const auto t2 = Clock::now();
            b.render();
            const auto t3 = Clock::now();
            updates.push_back(ms(t0, t1) + ms(t1, t2));
            renders.push_back(ms(t2, t3));
            shellsFlying += static_cast<double>(flying);
            orbsFlying += visibleCount(g._expCache);
            blastsShowing += visibleCount(g._bakuhaCache);
        }
    }
    const double n = static_cast<double>(updates.size());
    state.counters["update median ms"] = percentile(updates, 0.5);
    state.counters["update worst ms"] = percentile(updates, 1);
    state.counters["render median ms"] = percentile(renders, 0.5);
    state.counters["render worst ms"] = percentile(renders, 1);
    state.counters["tweens"] = static_cast<double>(b.platform().tweens().size());
    state.counters["shells flying"] = shellsFlying / n;
    state.counters["orbs flying"] = orbsFlying / n;
    state.counters["blasts showing"] = blastsShowing / n;
    restEveryPoolClip(g);
}
BENCHMARK(BattlePeakFrame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
