// Start-up and idle frame costs, headless with the software renderer.
//   StartToFirstFrame: a whole process, from exec to its first drawn frame and exit.
//   IdleRootFrame: one frame of the booted game doing nothing (input, frame events, tweens,
//   timeouts, network poll and the draw).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/GameMain.h"
#include "bench_game.h"
#include "platform/platform.h"

namespace {

void StartToFirstFrame(benchmark::State& state) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                            "GAME_DATA_DIR=/tmp/game-bench-data " + GAME_BINARY +
                            " --headless --frames 1 >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the game did not start");
    }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void IdleRootFrame(benchmark::State& state) {
    auto& platform = *bench::bootedGame().platform;
    for (auto _ : state) platform.step(1);
}
BENCHMARK(IdleRootFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

