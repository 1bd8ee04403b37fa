// The received presents of a busy day: 300 rows of the server's answer read (split and each
// row checked), and read and listed (the list opened with its rows, pictures and buttons).

#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "online/presents.h"
#include "platform/display.h"

namespace {

using plat::Value;

// Every tenth row (i % 10 == 9) opens with an extra "<<>>" cell, which pushes its uid, name and
// two numbers one cell to the right. Row 19 comes out as "<<>>", "250129-1000-19", "Replier 19",
// "20", "2". The row index ends each uid, so no two rows share one.
std::string presentRows(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string uid = "2501" + std::to_string(10 + i % 20) + "-1000-" + std::to_string(i);
        if (i % 10 == 9)
            text += "<<>>\t" + uid + "\tReplier " + std::to_string(i) + "\t" +
                    std::to_string(1 + i % 800) + "\t" + std::to_string(1 + i % 3) + "\n";
        else
            text += uid + "\tPlayer <" + std::to_string(i) + ">\t" + std::to_string(1 + i % 800) +
                    "\t" + std::to_string(1 + i % 3) + "\n";
    }
    return text;
}

void ThreeHundredPresentRowsRead(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    const std::string answer = presentRows(300);
    std::size_t kept = 0;
    for (auto _ : state) {
        const plat::ListRef rows = g.getLineTabArray(g.trim(answer));
        // Reset on each pass, so the counter reports one pass and not the sum; below 300 it means
        // readRow turned rows down.
        kept = 0;
        for (const Value& cells : rows->items) {
            presents::Row r;
            kept += presents::readRow(cells, r);
        }
        benchmark::DoNotOptimize(kept);
    }
    state.counters["rows"] = double(kept);
}
BENCHMARK(ThreeHundredPresentRowsRead)->Unit(benchmark::kMillisecond);

void ThreeHundredPresentRowsReadAndListed(benchmark::State& state) {
    bench::GameFrames b;
    GameMain& g = b.game;
    const std::string answer = presentRows(300);
    std::size_t rows = 0;
    for (auto _ : state) {
        g.showFriendRequestScroll(g.getLineTabArray(g.trim(answer)), 1);
        // Only splitting the answer and opening the list are timed. The rows must be counted
        // before the list is disposed of.
        state.PauseTiming();
        for (std::size_t i = 0; i < g.numChildren(); ++i) {
            auto layer = std::dynamic_pointer_cast<plat::DisplayContainer>(g.getChildAt(i));
            // The list is recognised by its "dispose" function; one of its children is left out of
            // the row count.
            if (layer && layer->get("dispose").isFunction()) rows = layer->numChildren() - 1;
        }
        // Closes this pass's list so that the next pass doesn't open another on top of it.
        if (g._disposeScroll.isSet()) g._disposeScroll();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(ThreeHundredPresentRowsReadAndListed)->Unit(benchmark::kMillisecond);

}  // namespace
