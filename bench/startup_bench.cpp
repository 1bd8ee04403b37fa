// Start-up and idle frame costs, headless with the software renderer.
//   StartToFirstFrameFirstBoot: a whole process over a new empty data folder, from exec to its
//   first drawn frame and exit (aim: 150 ms).
//   StartToFirstFrameReturning: the same over a folder a first boot left (aim: 100 ms).
//   Both also run, in turn with each game run, a bare SDL program that opens the same font and
//   draws one frame: "bare_ms" is its time and "x_bare" the game's time over it, pair by pair.
//   IdleRootFrame: one frame of the booted game doing nothing (input, frame events, tweens,
//   timeouts, network poll and the draw).
//   IdleRootRender: the draw alone of such a frame (aim: 0.1 ms; nothing changed, nothing is
//   drawn).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "bench_game.h"
#include "platform/platform.h"

extern char** environ;

namespace {

const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// Runs a program to its end with its output thrown away; its wall time in ms, or -1.
double timedRun(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &io, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void runStarts(benchmark::State& state, bool returning) {
    const std::vector<std::string> game = {GAME_BINARY, "--headless", "--frames", "1"};
    const std::vector<std::string> bare = {BARE_BINARY, kFont};
    const std::vector<std::string> drivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::string folder = bench::freshFolder("game-start");
    auto envFor = [&](const std::string& dir) {
        auto env = drivers;
        env.push_back("GAME_DATA_DIR=" + dir);
        return env;
    };
    if (returning && timedRun(game, envFor(folder)) < 0) {
        state.SkipWithError("the first boot failed");
        return;
    }
    double gameMs = 0, bareMs = 0;
    for (auto _ : state) {
        if (!returning) {
            state.PauseTiming();
            folder = bench::freshFolder("game-start");
            state.ResumeTiming();
        }
        const double g = timedRun(game, envFor(folder));
        state.PauseTiming();
        const double b = timedRun(bare, drivers);
        state.ResumeTiming();
        if (g < 0 || b < 0) {
            state.SkipWithError("a program did not start");
            return;
        }
        state.SetIterationTime(g / 1000);
        gameMs += g, bareMs += b;
    }
    state.counters["bare_ms"] = bareMs / static_cast<double>(state.iterations());
    state.counters["x_bare"] = bareMs > 0 ? gameMs / bareMs : 0;
}

void StartToFirstFrameFirstBoot(benchmark::State& state) {
    runStarts(state, false);
}
BENCHMARK(StartToFirstFrameFirstBoot)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

void StartToFirstFrameReturning(benchmark::State& state) {
    runStarts(state, true);
}
BENCHMARK(StartToFirstFrameReturning)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

void IdleRootFrame(benchmark::State& state) {
    auto& platform = *bench::bootedGame().platform;
    for (auto _ : state) platform.step(1);
}
BENCHMARK(IdleRootFrame)->Unit(benchmark::kMicrosecond);

void IdleRootRender(benchmark::State& state) {
    auto& platform = *bench::bootedGame().platform;
    platform.step(1);
    const std::uint64_t before = platform.renderer().stats().skippedFrames;
    for (auto _ : state) platform.renderer().render(platform.stage());
    state.counters["skipped"] =
        static_cast<double>(platform.renderer().stats().skippedFrames - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(IdleRootRender)->Unit(benchmark::kMicrosecond);

}  // namespace
