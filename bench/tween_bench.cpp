// One frame of the tween engine with many tweens running.
//   TweenFrame/1000: 1,000 position tweens (x and y, easeOutQuad, an update callback each), the
//   battle's steady state.
//   TweenChurn/1000: 1,000 short tweens that start a new one from their completion, as shells
//   and popups do, so tweens start, end and get resolved every frame.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/display.h"
#include "platform/loop.h"
#include "platform/tween.h"

namespace {

using plat::record;
using plat::Value;

constexpr double FrameMs = 1000.0 / 60;

void TweenFrame(benchmark::State& state) {
    plat::VirtualClock clock;
    plat::Tweens tweens(clock);
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<plat::DisplayObject>> shells;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<plat::DisplayObject>();
        m->x = i;
        auto* raw = m.get();
        tweens.add(m, *record({{"x", 600 - i % 400},
                               {"y", -100},
                               {"time", 1e7},
                               {"transition", "easeOutQuad"},
                               {"onUpdate", Value::fn([raw, &sum] { sum += raw->y; })}}));
        shells.push_back(std::move(m));
    }
    clock.advance(FrameMs);
    tweens.update(clock.runMs());  // the first frame resolves the fields
    for (auto _ : state) {
        clock.advance(FrameMs);
        tweens.update(clock.runMs());
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void TweenChurn(benchmark::State& state) {
    plat::VirtualClock clock;
    plat::Tweens tweens(clock);
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<plat::DisplayObject>> shells;
    std::function<void(const std::shared_ptr<plat::DisplayObject>&)> fly;
    fly = [&](const std::shared_ptr<plat::DisplayObject>& m) {
        auto* raw = m.get();
        tweens.add(m, *record({{"y", raw->y < 0 ? 900 : -100},
                               {"time", 0.3 + 0.001 * (static_cast<int>(raw->x) % 300)},
                               {"transition", "easeNone"},
                               {"onComplete", Value::fn([&fly, m] { fly(m); })}}));
    };
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<plat::DisplayObject>();
        m->x = i;
        shells.push_back(m);
        fly(m);
    }
    for (int i = 0; i < 120; ++i) {  // past the first round, into the steady state
        clock.advance(FrameMs);
        tweens.update(clock.runMs());
    }
    for (auto _ : state) {
        clock.advance(FrameMs);
        tweens.update(clock.runMs());
    }
    for (auto& m : shells) tweens.remove(m.get());  // the callbacks hold their own shells
}
BENCHMARK(TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
