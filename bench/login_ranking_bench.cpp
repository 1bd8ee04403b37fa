// The login answer handled at start-up, the ranking send's bookkeeping over a long history,
// and the game server taking score sends.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/display.h"
#include "platform/picture_codec.h"

namespace {

using plat::Value;

// The largest answer the server gives: six icons, a long news text and a long switch-off list.
std::string largestAnswer(GameMain& g, bool switchedOff) {
    std::string links, pictures, off;
    for (int i = 0; i < 6; ++i) {
        links += "https://apps.example/store/app" + std::to_string(i) + "?ref=icon\n";
        pictures += "https://apps.example/icons/" + std::to_string(i) + ".png\n";
    }
    for (int i = 0; i < 60; ++i) off += "air.quillmox.other" + std::to_string(i) + "\n";
    if (switchedOff) off += g.getPackageName() + "\n";
    std::string news = "<font size='28'>";
    for (int i = 0; i < 40; ++i) news += "今日のお知らせ、新しいイベントが始まりました！ ";
    news += "</font> https://news.example/page?id=1";
    return "<news>" + news + "</news>\n<ios>\n" + links + "</ios>\n<android>\n" + links +
           "</android>\n<iconUrl>\n" + pictures + "</iconUrl>\n<ios_off>\n" + off +
           "</ios_off>\n<ios_large></ios_large>\n";
}

void clearStrip(GameMain& g) {
    if (auto strip = g.root2->get("iconBannerHeader").as<plat::MovieClip>())
        strip->removeChildren();
}

// Reading the tags and lines only: the switch-off stops before icons and news.
void LoginAnswerParsed(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    const std::string answer = largestAnswer(g, true);
    for (auto _ : state) g.handleLoginAnswer(answer);
    state.counters["bytes"] = double(answer.size());
}
BENCHMARK(LoginAnswerParsed)->Unit(benchmark::kMicrosecond);

// The whole answer with its six icons from cached 84 x 84 pictures and the news already seen.
void LoginAnswerWithCachedIcons(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    const std::string answer = largestAnswer(g, false);
    plat::BitmapData pixels(84, 84, 0xFF66AA33);
    auto png = std::make_shared<plat::Bytes>();
    plat::encodePictureAsPng(pixels, *png);
    for (int i = 0; i < 6; ++i)
        g.saveLocal("https://apps.example/icons/" + std::to_string(i) + ".png", Value(png));
    g.handleLoginAnswer(answer);  // the news shows once
    if (g.dialog) g.RM(g.dialog);
    g.dialog = nullptr;
    for (auto _ : state) {
        clearStrip(g);
        g.handleLoginAnswer(answer);
    }
    clearStrip(g);
}
BENCHMARK(LoginAnswerWithCachedIcons)->Unit(benchmark::kMicrosecond);

// One new high over a history of 3,000 rows: the row, the sort and today's progress (the
// moved-phone flag keeps it off the network).
void SendRankingOver3000Rows(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    auto rows = plat::list();
    for (int i = 0; i < 3000; ++i)
        rows->push(Value(plat::record({{"no", i + 1},
                                       {"date", "12/26 (Sat) 9:0 0"},
                                       {"stage", i + 1},
                                       {"dateKey", i < 2900 ? "12_25" : "12_26"}})));
    g.saveLocal("myScoreArray", Value(rows));
    g.saveLocal("highScore", 3000);
    g.saveLocal("isModelChanged", true);
    double stage = 3000;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = g.loadLocal("myScoreArray").list();
        if (list->size() > 3000) list->items.erase(list->items.begin());
        state.ResumeTiming();
        g.sendRanking(++stage);
    }
    g.saveLocal("isModelChanged", Value());
}
BENCHMARK(SendRankingOver3000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
