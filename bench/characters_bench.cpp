// The character packages and pictures, headless with the software renderer.
//   LoadAllPackages: reading and opening the 34 packages (what they add to start-up).
//   OneCharacterPicture: one bitmap picture of a character not shown before.
//   ThousandListAvatars: 1,000 different pictures made and kept as a list's rows show them;
//   counters give the growth of the resident set, the peak and the pictures' own pixels, in
//   MiB (aim: 60 MiB grown).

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

// As a list shows them: made for and shown at the row's scale, 0.45 (aim: 60 MiB for 1,000).
void ThousandListAvatars(benchmark::State& state) {
    auto& b = bench::bootedGame();
    constexpr double kRowScale = 0.45;
    for (auto _ : state) {
        const double before = residentMiB();
        auto page = std::make_shared<plat::DisplayContainer>();
        double pictureBytes = 0;
        for (int i = 0; i < 1000; ++i) {
            const auto lf = b.game->getEnemyLinkageFrame(i * 7 + 3);
            auto pic =
                b.game->new_MC_chara(lf.linkageName, lf.frame, true, true, 0, false, kRowScale);
            if (!pic) continue;
            pic->scaleX = pic->scaleY = kRowScale;
            pic->x = 60 + (i % 5) * 120, pic->y = 60 + (i / 5 % 8) * 110;
            if (auto bmp = pic->get("bmp").as<plat::Bitmap>())
                if (bmp->bitmapData) pictureBytes += 4.0 * bmp->bitmapData->pixels.size();
            page->addChild(pic);
        }
        b.platform->stage().addChild(page);
        b.platform->step(1);
        state.counters["grownMiB"] = residentMiB() - before;
        state.counters["peakMiB"] = peakMiB();
        state.counters["picturesMiB"] = pictureBytes / (1024 * 1024);
        page->removeFromParent();
        b.platform->step(1);
    }
}
BENCHMARK(ThousandListAvatars)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
