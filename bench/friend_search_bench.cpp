// The texts of the room's ways to other players, read in one go: a history answer of 150 rows
// (the first 100 become rows with their visit set-up) and a year of hall-of-fame entries
// counted per name. Each should stay under 1 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "online/friend_search.h"

namespace {

void HistoryOf150RowsRead(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    std::string answer;
    for (int i = 0; i < 150; ++i)
        answer += "240101-1200-" + std::to_string(1000 + i) + "\tPlayer name " + std::to_string(i) +
                  "\t" + std::to_string(1 + i * 37) + "\t" + std::to_string(1 + i % 3) + "\n";
    std::size_t kept = 0;
    for (auto _ : state) {
        plat::ListRef rows = g.convertBattleRankingArray(g.trim(answer), 1, true);
        if (rows->items.size() > friends::kHistoryRows) rows->items.resize(friends::kHistoryRows);
        g.setScrollFriendBtn(rows);
        kept = rows->size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(kept);
}
BENCHMARK(HistoryOf150RowsRead)->Unit(benchmark::kMicrosecond);

void AYearOfHallOfFameRead(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    std::string text = "<?php\n$dailyRank1Array = array(\n";
    for (int day = 0; day < 365; ++day)
        text += "'event'=>'Winner number " + std::to_string(day % 60) + "',\n";
    text += ");\n$weeklyRank1Array = array(\n";
    for (int week = 0; week < 52; ++week)
        text += "'week'=>'Weekly " + std::to_string(week) + "',\n";
    text += ");\n";
    std::size_t names = 0;
    for (auto _ : state) {
        g._dailyRankMap = friends::dailyCounts(text);
        names = g._dailyRankMap->fields().size();
    }
    state.counters["names"] = double(names);
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(AYearOfHallOfFameRead)->Unit(benchmark::kMicrosecond);

}  // namespace
