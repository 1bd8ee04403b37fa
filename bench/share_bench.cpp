// The share panel's screenshot and the desktop's share: the 640 x 880 capture of the battle
// screen with the server's ranking page drawn in (aim: 8 ms or less), and the share stand-in
// writing the picture and text to its outbox (PNG encoding and the files' safe replacement).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_game.h"
#include "platform/render/renderer.h"
#include "platform/share.h"
#include "platform/webview.h"

namespace {

using plat::Value;

// The ranking view as the ranking screen keeps it while its page shows: the view with its
// rectangle and page, and the slot that draws the page into a picture at the rectangle.
struct RankingView {
    // The ranking screen's rectangle: under its buttons, above the tab bar.
    static constexpr plat::Rect kRect{0, 134, 640, 672};
    explicit RankingView(bench::GameFrames& f) : g(f.game) {
        g._view->setViewPort(kRect);
        g._view->loadString(bench::serverDailyPage());
        for (int i = 0; i < 30; ++i) f.platform().step(1);
        GameMain* game = &g;
        g.root2->set("addWebViewBmd", Value::fn([game](plat::Args a) {
                         auto picture = a[0].as<plat::Bitmap>()->bitmapData;
                         auto page = game->_view->drawViewPortToBitmap();
                         const int x0 = static_cast<int>(kRect.x), y0 = static_cast<int>(kRect.y);
                         for (int y = 0; y < page->height && y0 + y < picture->height; ++y) {
                             const std::uint32_t* src = page->pixels.data() + y * page->width;
                             std::uint32_t* dst =
                                 picture->pixels.data() + (y0 + y) * picture->width + x0;
                             for (int x = 0; x < page->width && x0 + x < picture->width; ++x)
                                 if (src[x] >> 24) dst[x] = src[x];
                         }
                         a[1]();
                         game->detachWebView();
                     }));
    }
    ~RankingView() {
        g.root2->set("addWebViewBmd", plat::Null{});
        g._view->clearViewPort();
        g._view->detach();
    }
    GameMain& g;
};

void ShareCaptureWithTheRankingPage(benchmark::State& state) {
    bench::GameFrames frames;
    RankingView view(frames);
    frames.render();
    int calledBack = 0;
    Value done = Value::fn([&calledBack] { ++calledBack; });
    for (auto _ : state) {
        auto picture = frames.game.capture(done);
        benchmark::DoNotOptimize(picture->pixels.data());
    }
    state.counters["page_drawn_in"] = calledBack == state.iterations() ? 1 : 0;
}
BENCHMARK(ShareCaptureWithTheRankingPage)->Unit(benchmark::kMillisecond);

void ShareCaptureWithoutAPage(benchmark::State& state) {
    bench::GameFrames frames;
    frames.render();
    for (auto _ : state) {
        auto picture = frames.game.capture();
        benchmark::DoNotOptimize(picture->pixels.data());
    }
}
BENCHMARK(ShareCaptureWithoutAPage)->Unit(benchmark::kMillisecond);

// One desktop share of a 640 x 880 screenshot: share-<n>.png and .txt in the outbox.
void ShareOutboxPngWrite(benchmark::State& state) {
    bench::GameFrames frames;
    frames.render();
    auto picture = frames.game.capture();
    const std::string folder = bench::freshFolder("share-outbox");
    plat::Device& device = frames.platform().device();
    device.launchHandlers = false;
    plat::OutboxShare share(frames.platform().loop(), device, folder);
    const std::string text = frames.game.getTweetMsg();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!share.post(text, picture)) state.SkipWithError("the outbox could not be written");
        state.PauseTiming();
        std::error_code ec;
        bytes = std::filesystem::file_size(share.written.front(), ec);
        for (const auto& file : share.written) std::filesystem::remove(file, ec);
        share.written.clear();
        state.ResumeTiming();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ShareOutboxPngWrite)->Unit(benchmark::kMillisecond);

}  // namespace
