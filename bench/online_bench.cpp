// The online texts the game reads and writes in one go: the save-data text of the largest
// backup and its restore, a server push, the time answer's parts, the battle-friend list, the
// event rows and the daily gift. Each should stay under 1 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "platform/display.h"

namespace {

using plat::Value;

// A store as large as a backup gets: every card a favourite, every skill and skin set.
void fillLargestStore(GameMain& g) {
    plat::ObjectRef favo = plat::record();
    for (int card = 1; card <= 10038; ++card) favo->set(std::to_string(card), Value(true));
    g.saveLocal("favoMap", Value(favo));
    for (int i = 0; i < 20; ++i) {
        g.saveLocal("wazaLv" + std::to_string(i), Value(i + 1));
        g.saveLocal("wazaGoal" + std::to_string(i + 1), Value(1798243200000.0 + i));
    }
    for (int n = 0; n < 33; ++n) g.saveLocal("skin" + std::to_string(n), Value(n));
    for (int n = 1; n <= 33; ++n) g.saveLocal("friendLv" + std::to_string(n), Value(n));
}

void removeDialog(GameMain& g) {
    if (g.dialog) g.RM(g.dialog);
    g.dialog = nullptr;
}

void SaveDataTextOfTheLargestBackup(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    fillLargestStore(g);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = g.getAllSaveDataStr();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(SaveDataTextOfTheLargestBackup)->Unit(benchmark::kMillisecond);

void RestoreOfTheLargestBackup(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    fillLargestStore(g);
    const std::string text = g.getAllSaveDataStr();
    // A restore runs on a new install, whose favourites map is still empty: dropping the last
    // round's 10,038-entry map is not part of it.
    for (auto _ : state) {
        state.PauseTiming();
        g.saveLocal("favoMap", Value(plat::record()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.repairLocal(text, true));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(RestoreOfTheLargestBackup)->Unit(benchmark::kMillisecond);

void ServerPushOf1000Lines(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    std::string push;
    for (int i = 0; i < 1000; ++i)
        push += i % 4 == 0 ? "add:gem=1\n"
                           : "pushKey" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(g.saveHotenStr(push));
}
BENCHMARK(ServerPushOf1000Lines)->Unit(benchmark::kMillisecond);

// What a time answer with a 500-line push costs the game: its first line unscrambled, the push
// applied.
void TimeAnswerWith500PushLines(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    std::string answer = g.Encrypt(Value(1798243200));
    for (int i = 0; i < 500; ++i) answer += "\nkey" + std::to_string(i) + "=" + std::to_string(i);
    for (auto _ : state) {
        const std::size_t lf = answer.find('\n');
        benchmark::DoNotOptimize(Value(g.Decrypt(answer.substr(0, lf))).toNumber());
        benchmark::DoNotOptimize(g.saveHotenStr(answer.substr(lf + 1)));
    }
}
BENCHMARK(TimeAnswerWith500PushLines)->Unit(benchmark::kMillisecond);

void BattleFriendListOf1000Rows(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    std::string rows;
    for (int i = 0; i < 1000; ++i)
        rows += "261226-0900-" + std::to_string(1000 + i) + "\tplayer " + std::to_string(i) + "\n";
    for (auto _ : state) g.saveLocal("loadBattleFriendArray", Value(g.getLineTabArray(rows)));
}
BENCHMARK(BattleFriendListOf1000Rows)->Unit(benchmark::kMillisecond);

void EventRows(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    const std::string answer =
        "3\tcoin\t10\tコイン>><<Coins\nitem_drink\t2\tビール>><<Beer\ngem\t5\t玉>><<Gems\n";
    for (auto _ : state) {
        g.onEventResult(answer);
        state.PauseTiming();
        removeDialog(g);
        state.ResumeTiming();
    }
}
BENCHMARK(EventRows)->Unit(benchmark::kMillisecond);

void DailyGift(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    g.saveLocal("bootCount", Value(2));
    int id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string gift =
            g.Encrypt(Value("key=gem\ncount=1\neventCount=" + std::to_string(++id) +
                            "\nmsg_jp=今日\nmsg_en=Today\n"));
        state.ResumeTiming();
        g.checkDailyEvent(gift);
        state.PauseTiming();
        removeDialog(g);
        state.ResumeTiming();
    }
}
BENCHMARK(DailyGift)->Unit(benchmark::kMillisecond);

}  // namespace
