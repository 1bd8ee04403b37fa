// The character packages and pictures, headless with the software renderer.
//   LoadAllPackages: reading and opening the 34 packages (what they add to start-up).
//   OneCharacterPicture: one bitmap picture of a character not shown before.
//   ThousandCharacters: 1,000 different pictures made and kept; counters give the growth of
//   the resident set and the peak, in MiB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "app/GameMain.h"
#include "bench_game.h"
#include "platform/packages/character_package.h"
#include "platform/platform.h"

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024 * 1024);
}

double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void LoadAllPackages(benchmark::State& state) {
    const std::string folder = std::string(GAME_DEFAULT_ASSET_DIR) + "/packages/";
    for (auto _ : state) {
        std::size_t classes = 0;
        for (const auto& pkg : GameMain::charaPackages()) {
            plat::Bytes bytes;
            std::string error;
            plat::readFileBytes(folder + pkg.fileName + ".zpk", bytes, error);
            classes += plat::openCharacterPackage(bytes, pkg.fileName).size();
        }
        benchmark::DoNotOptimize(classes);
    }
}
BENCHMARK(LoadAllPackages)->Unit(benchmark::kMillisecond);

void OneCharacterPicture(benchmark::State& state) {
    auto& game = *bench::bootedGame().game;
    int g = 1;
    for (auto _ : state) {
        auto pic = game.getCharaFrameToData2(g, true, 1);
        benchmark::DoNotOptimize(pic);
        g = g % 10038 + 1;
    }
}
BENCHMARK(OneCharacterPicture)->Unit(benchmark::kMicrosecond);

void ThousandCharacters(benchmark::State& state) {
    auto& b = bench::bootedGame();
    for (auto _ : state) {
        const double before = residentMiB();
        auto page = std::make_shared<plat::DisplayContainer>();
        for (int i = 0; i < 1000; ++i) page->addChild(b.game->getCharaFrameToData(i * 7 + 3));
        b.platform->stage().addChild(page);
        b.platform->step(1);
        state.counters["grownMiB"] = residentMiB() - before;
        state.counters["peakMiB"] = peakMiB();
        page->removeFromParent();
    }
}
BENCHMARK(ThousandCharacters)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
