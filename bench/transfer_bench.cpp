// A transfer onto this phone: a 300-line save-data text checked whole and applied to the store
// in one go (the entries kept for putting back included; the flush, a disk write, is not).
// It should stay under 1 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "platform/display.h"

namespace {

using plat::Value;

// The game's own save-data text with every optional line present, filled up to 300 lines
// with further keys of the plain kind.
std::string saveTextOf300Lines(GameMain& g) {
    for (int i = 0; i < 20; ++i) {
        g.saveLocal("wazaLv" + std::to_string(i), Value(i + 1));
        g.saveLocal("wazaGoal" + std::to_string(i + 1), Value(1798243200000.0 + i));
    }
    for (int n = 1; n <= 33; ++n) g.saveLocal("friendLv" + std::to_string(n), Value(n));
    for (int n = 1; n <= 18; ++n) g.saveLocal("r" + std::to_string(n), Value(1));
    plat::ObjectRef favo = plat::record();
    for (int card = 1; card <= 300; ++card) favo->set(std::to_string(card), Value(true));
    g.saveLocal("favoMap", Value(favo));
    g.saveLocal("gachaKyaraPosFrameArray", Value(plat::list({Value("3"), Value("7")})));
    std::string text = g.getAllSaveDataStr();
    int lines = 0;
    for (char c : text) lines += c == '\n';
    for (int i = 0; lines < 300; ++i, ++lines)
        text += "usage_extra" + std::to_string(i) + "=" + std::to_string(i * 7) + "\n";
    return text;
}

void TransferOfA300LineSaveText(benchmark::State& state) {
    GameMain& g = *bench::bootedGame().game;
    const std::string text = saveTextOf300Lines(g);
    bool applied = false;
    for (auto _ : state) {
        plat::Fields kept;
        applied = g.applyModelChangeText(text, kept);
        benchmark::DoNotOptimize(kept);
    }
    if (!applied) state.SkipWithError("the text was not taken as whole");
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(TransferOfA300LineSaveText)->Unit(benchmark::kMillisecond);

}  // namespace
