// The battle on the shared booted game: a new enemy (picture, fit, caption) over a thousand
// stages, one hit with its popup, and an ordinary battle frame (the auto-fire ticker, ten
// presses a second, the shells' hit tests, popups) with its update and its drawing apart.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "bench_game.h"

namespace {

using plat::Value;

// The shared game with its battle running and the name dialog put away while a benchmark runs.
class BattleFrames : public bench::GameFrames {
  public:
    BattleFrames() {
        game.initGame();  // a first boot waits for the name; later boots have started it
        stageBefore_ = game.loadLocal("stageNo");
    }
    ~BattleFrames() { game.saveLocal("stageNo", stageBefore_); }

  private:
    Value stageBefore_;
};

// A thousand stages: the twenty with the tallest pictures of the catalogue (found once, from
// the pictures' bounds without drawing them), then 980 spread over the whole catalogue, so
// every package comes by.
const std::vector<double>& thousandStages(GameMain& g) {
    static const std::vector<double> stages = [&g] {
        std::vector<std::pair<double, int>> heights;
        for (int i = 0; i < 10038; ++i)
            if (auto pic = g.getCharaFrameToData(i, false)) heights.emplace_back(pic->height(), i);
        std::partial_sort(heights.begin(), heights.begin() + 20, heights.end(), std::greater<>());
        std::vector<double> out;
        for (int k = 0; k < 20; ++k) out.push_back(heights[k].second + 1);
        for (int k = 0; out.size() < 1000; ++k) out.push_back(1 + (k * 7919) % 10038);
        return out;
    }();
    return stages;
}

void BattleResetEnemy(benchmark::State& state) {
    BattleFrames b;
    GameMain& g = b.game;
    const std::vector<double>& stages = thousandStages(g);
    std::size_t i = 0;
    double tallest = 0;
    for (auto _ : state) {
        g.saveLocal("stageNo", stages[i++ % stages.size()]);
        g.resetEnemy();
        state.PauseTiming();
        if (auto pic = g._p->findByPath("Enemy.chara"))
            tallest = std::max(tallest, pic->getBounds(pic.get()).h);
        if (i % 50 == 0) b.update();  // let the entry tweens run out now and then
        state.ResumeTiming();
    }
    state.counters["tallest picture px"] = tallest;
    state.counters["stages"] = static_cast<double>(stages.size());
}
BENCHMARK(BattleResetEnemy)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BattleAttackTap(benchmark::State& state) {
    BattleFrames b;
    GameMain& g = b.game;
    for (auto _ : state) {
        state.PauseTiming();
        g._isEnemyDead = false;
        g._isWarning = false;
        g._enemy_hp = g._enemy_hp_max = 1e12;
        plat::ClipRef shell = g.getMyShellCache(1);
        shell->set("isLarge", false);
        shell->set("isSpeed", false);
        state.ResumeTiming();
        g.attackTap(shell);
        state.PauseTiming();
        b.update();
        state.ResumeTiming();
    }
}
BENCHMARK(BattleAttackTap)->Unit(benchmark::kMicrosecond)->Iterations(500);

// An ordinary battle frame: a press every sixth frame (ten a second) on the field, the ticker,
// the shells flying and testing for hits, the popups of the hits rising.
void runBattleFrames(benchmark::State& state, bool timeRender) {
    BattleFrames b;
    GameMain& g = b.game;
    g.saveLocal("stageNo", 2);
    g._isWarning = false;
    g._isEnemyDead = false;
    int frame = 0;
    for (int i = 0; i < 120; ++i) b.update(), b.render();
    for (auto _ : state) {
        state.PauseTiming();
        g._enemy_hp = g._enemy_hp_max = 1e12;  // nothing falls: every frame is an ordinary one
        if (++frame % 6 == 0) {
            const double x = 120 + (frame * 37) % 400;
            b.platform().stage().pointerDown(x, 620);
            b.platform().stage().pointerUp(x, 620);
        }
        state.ResumeTiming();
        if (timeRender) {
            state.PauseTiming();
            b.update();
            state.ResumeTiming();
            b.render();
        } else {
            b.update();
        }
    }
    state.counters["tweens"] = static_cast<double>(b.platform().tweens().size());
    state.counters["display objects"] =
        static_cast<double>(plat::DisplayObject::liveDisplayCount());
}

void BattleFrameUpdate(benchmark::State& state) {
    runBattleFrames(state, false);
}
BENCHMARK(BattleFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BattleFrameRender(benchmark::State& state) {
    runBattleFrames(state, true);
}
BENCHMARK(BattleFrameRender)->Unit(benchmark::kMillisecond)->Iterations(300);

// The tween phase of a frame while the boss count-down runs: it reads the game clock every
// frame and writes its text only when the whole second changes (once in sixty frames).
void BattleBossCountDownFrame(benchmark::State& state) {
    BattleFrames b;
    GameMain& g = b.game;
    g.saveLocal("bossStartTime", plat::Null{});
    g.startBossCountDown(100000);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.platform().virtualClock()->advance(b.platform().loop().frameMs());
        const double now = b.platform().clock().runMs();
        state.ResumeTiming();
        // The tween phase only: the count-down and the idle battle's other tweens.
        b.platform().tweens().update(now);
        ++frames;
    }
    state.counters["seconds written"] = static_cast<double>(frames) / 60;
    g.stopBossCountDown();
    g.saveLocal("bossStartTime", plat::Null{});
}
BENCHMARK(BattleBossCountDownFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
