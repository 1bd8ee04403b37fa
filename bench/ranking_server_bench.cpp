// The game server taking score sends from 8 clients at once, through its handler and database
// (the HTTP layer aside): every send must be kept.

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_game.h"
#include "service.h"
#include "services/base64.h"

namespace {

// Builds one game service and has each benchmark thread post rising scores to it as its own
// player, straight through the handler. Replies other than 200 are tallied across threads, and
// after the timed loop thread 0 reads the stored row count through the same service. Service and
// tally are static, so both carry over when the library runs the function again with more
// iterations.
constexpr const char* kKey = "Bench-Scramble#Key9";

std::string scrambled(const std::string& plain) {
    // For "12" the encoded text is "abcdefg12" followed by the key that the service also gets in
    // its Config.
    return services::base64Encode("abcdefg" + plain + kKey);
}

gameserver::Service& server() {
    // Threads can arrive together: the first builds the static local while the others wait.
    static std::unique_ptr<gameserver::Service> s = [] {
        const std::string dir = bench::freshFolder("ranking-server");
        return std::make_unique<gameserver::Service>(
            dir + "/game.db", gameserver::Config{"http://127.0.0.1:8808/", kKey});
    }();
    return *s;
}

std::atomic<long> refused{0};

void GameServerTakesScoreSends(benchmark::State& state) {
    gameserver::Service& s = server();
    const std::string uid = "player" + std::to_string(state.thread_index());
    long stage = 0;
    for (auto _ : state) {
        ++stage;
        gameserver::Request r{"POST",
                              "api/ranking/saveRanking.php",
                              {},
                              {{"userHash", uid},
                               {"userName", "name"},
                               {"score", scrambled(std::to_string(stage))},
                               {"todaysProgress", scrambled("1")},
                               {"avatar", "1"},
                               {"avatarBodyFrame", "1"}}};
        if (s.handle(r).status != 200) ++refused;
    }
    state.SetItemsProcessed(state.iterations());
    // The library sums counters over threads, so one thread alone sets these; all 8 would report
    // eight times the total.
    if (state.thread_index() == 0) {
        std::int64_t kept = 0;
        s.withDatabase([&](gameserver::Database& db) {
            auto n = db.prepare("SELECT COUNT(*) FROM scores");
            if (n.step()) kept = n.integer(0);
        });
        state.counters["kept_total"] = double(kept);
        state.counters["lost"] = double(refused.load());
    }
}
BENCHMARK(GameServerTakesScoreSends)->Threads(8)->MinTime(10)->UseRealTime();

}  // namespace
