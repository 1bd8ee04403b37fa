// The collection book, headless with the software renderer.
//   ZukanPageDraw: one page of six cards drawn (pictures made, fitted, texts), pages never
//   drawn before.
//   ZukanOpen: an opening of the book (the tier index, favourites, certificates, the page and
//   the slots' opening tween set up).
//   ZukanDataBuild: the book's 1,676 pages and 10,038 cards built, as at start-up.
//   ZukanFiftySlides: 50 pages turned by slides with frames running; counters give the live
//   pictures' pixel blocks and the resident set before and after, in MiB.

#include <benchmark/benchmark.h>

#include <fstream>

#include "app/GameMain.h"
#include "bench_game.h"
#include "platform/platform.h"
#include "progress/Zukan.h"
#include "progress/ZukanData.h"

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024 * 1024);
}

Zukan& openedBook() {
    auto& game = *bench::bootedGame().game;
    if (!game._Zukan) {
        game.saveLocal("zukanNormalIndex", 10037);
        game.showZukan(1);
        bench::bootedGame().platform->step(60);
    }
    return *game._Zukan;
}

void ZukanPageDraw(benchmark::State& state) {
    Zukan& book = openedBook();
    int page = 0;
    for (auto _ : state) {
        book.showPage(page);
        page = (page + 7) % 1673;
    }
}
BENCHMARK(ZukanPageDraw)->Unit(benchmark::kMillisecond);

void ZukanOpen(benchmark::State& state) {
    auto& game = *bench::bootedGame().game;
    openedBook();
    for (auto _ : state) game.showZukan(1);
    bench::bootedGame().platform->step(60);
}
BENCHMARK(ZukanOpen)->Unit(benchmark::kMillisecond);

void ZukanDataBuild(benchmark::State& state) {
    auto& game = *bench::bootedGame().game;
    Zukan& book = openedBook();
    for (auto _ : state) {
        ZukanData data(game);
        benchmark::DoNotOptimize(ZukanData::_allArray.data());
    }
    // The screen's slots point at the cards of the last build.
    book.showPage(book.pageIndex);
}
BENCHMARK(ZukanDataBuild)->Unit(benchmark::kMillisecond);

void ZukanFiftySlides(benchmark::State& state) {
    auto& platform = *bench::bootedGame().platform;
    Zukan& book = openedBook();
    for (auto _ : state) {
        platform.step(60);
        const long before = plat::BitmapData::liveCount();
        const double rssBefore = residentMiB();
        for (int i = 0; i < 50; ++i) {
            book.animePage(1);
            platform.step(32);  // the slide's 0.5 s
        }
        state.counters["livePicturesBefore"] = before;
        state.counters["livePicturesAfter"] = plat::BitmapData::liveCount();
        state.counters["rssBeforeMiB"] = rssBefore;
        state.counters["rssAfterMiB"] = residentMiB();
    }
}
BENCHMARK(ZukanFiftySlides)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
