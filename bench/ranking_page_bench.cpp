// The ranking screen's pages laid out and drawn into the ranking view (640 x 672, the pages'
// 320-px viewport drawn twice as large): the game server's daily page with 100 rows (target
// 16 ms, one frame), and the player's own history page at its 3,000 rows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench_game.h"
#include "platform/html_page.h"
#include "service.h"
#include "services/base64.h"

namespace {

constexpr const char* kKey = "Bench-Scramble#Key9";
constexpr int kViewW = 640, kViewH = 672;

}  // namespace

// The daily page of a server that has taken a new high from each of 100 players (the share
// benchmark draws it into its screenshot too).
std::string bench::serverDailyPage() {
    static const std::string page = [] {
        const std::string dir = bench::freshFolder("ranking-page");
        gameserver::Service s(dir + "/game.db", gameserver::Config{"http://127.0.0.1:8808/", kKey});
        auto scrambled = [](const std::string& plain) {
            return services::base64Encode("abcdefg" + plain + kKey);
        };
        for (int i = 0; i < 100; ++i)
            s.handle({"POST",
                      "api/ranking/saveRanking.php",
                      {},
                      {{"userHash", "player" + std::to_string(i)},
                       {"userName", "ぷれいやー" + std::to_string(i)},
                       {"score", scrambled(std::to_string(1000 + i * 7))},
                       {"todaysProgress", scrambled(std::to_string(i))},
                       {"avatar", "1"},
                       {"avatarBodyFrame", "1"}}});
        return s
            .handle(
                {"GET", "api/ranking/showRanking.php", {{"type", "day"}, {"myID", "player42"}}, {}})
            .body;
    }();
    return page;
}

namespace {

// The own history page of a player with 3,000 rows (the most it keeps).
std::string ownHistoryPage() {
    static const std::string page = [] {
        GameMain& g = *bench::bootedGame().game;
        auto list = std::make_shared<plat::List>();
        for (int i = 0; i < 3000; ++i)
            list->items.push_back(plat::Value(
                plat::record({{"no", i + 1},
                              {"date", "12/29 (Tue) 10:" + std::to_string(i % 60) + " 5"},
                              {"stage", i + 2},
                              {"dateKey", "12_29"}})));
        g.saveLocal("myScoreArray", plat::Value(list));
        return g.getMyRankHtml();
    }();
    return page;
}

void layOutAndDraw(benchmark::State& state, const std::string& html, bool ownPage) {
    plat::HtmlPage::Resources none;
    plat::HtmlPage page("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", none);
    plat::BitmapData out(kViewW, kViewH);
    using Clock = std::chrono::steady_clock;
    double parseMs = 0, layoutMs = 0, drawMs = 0;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        page.setHtml(html, "http://127.0.0.1:8808/zephal.vez2.idle/api/ranking/", ownPage);
        const auto t1 = Clock::now();
        page.layout(kViewW, kViewH);
        const auto t2 = Clock::now();
        page.draw(out, 0);
        const auto t3 = Clock::now();
        parseMs += ms(t1 - t0), layoutMs += ms(t2 - t1), drawMs += ms(t3 - t2);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parseMs / n;
    state.counters["layout_ms"] = layoutMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["scale"] = page.scale();
    state.counters["refused"] = page.refusal().empty() ? 0 : 1;
    state.counters["bytes"] = double(html.size());
}

void RankingServerPage100Rows(benchmark::State& state) {
    layOutAndDraw(state, bench::serverDailyPage(), false);
}
BENCHMARK(RankingServerPage100Rows)->Unit(benchmark::kMillisecond);

void RankingOwnHistoryPage3000Rows(benchmark::State& state) {
    layOutAndDraw(state, ownHistoryPage(), true);
}
BENCHMARK(RankingOwnHistoryPage3000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A scrolled frame of the long page: what dragging it costs (the layout is kept).
void RankingOwnHistoryScrolledDraw(benchmark::State& state) {
    plat::HtmlPage::Resources none;
    plat::HtmlPage page("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", none);
    page.setHtml(ownHistoryPage(), "", true);
    page.layout(kViewW, kViewH);
    plat::BitmapData out(kViewW, kViewH);
    int y = 0;
    for (auto _ : state) {
        y = (y + 997) % std::max(1, page.contentHeight() - kViewH);
        page.draw(out, y);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(RankingOwnHistoryScrolledDraw)->Unit(benchmark::kMillisecond);

}  // namespace
