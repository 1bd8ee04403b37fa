// Start-up and idle frame costs, headless with the software renderer.
//   StartToFirstFrame: a whole process, from exec to its first drawn frame and exit.
//   IdleRootFrame: one frame of the booted game doing nothing (input, frame events, tweens,
//   timeouts, network poll and the draw).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/GameMain.h"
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
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::PlatformOptions o;
    o.headless = true;
    o.virtualTime = true;
    o.dataDir = "/tmp/game-bench-idle";
    plat::Platform platform(o);
    auto game = GameMain::start(platform, GameMain::loadStartupFiles(platform));
    while (!game->isBooted()) platform.step(1);
    platform.step(60);
    for (auto _ : state) platform.step(1);
    game.reset();
}
BENCHMARK(IdleRootFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

