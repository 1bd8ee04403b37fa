// The game server taking present sends from 8 clients at once, through its handler and
// database (the HTTP layer aside): every present must be kept, at 500 a second or more.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "bench_game.h"
#include "service.h"

namespace {

gameserver::Service& server() {
    static std::unique_ptr<gameserver::Service> s = [] {
        const std::string dir = bench::freshFolder("presents-server");
        return std::make_unique<gameserver::Service>(
            dir + "/game.db", gameserver::Config{"http://127.0.0.1:8808/", "Bench-Scramble#Key9"});
    }();
    return *s;
}

std::atomic<long> sent{0}, refused{0}, targets{0};

void GameServerTakesPresentSends(benchmark::State& state) {
    gameserver::Service& s = server();
    const std::string sender = "sender" + std::to_string(state.thread_index());
    for (auto _ : state) {
        // Each send goes to a new target (over every run), so each one is a present of its own.
        gameserver::Request r{"POST",
                              "api/room/saveFriendRequest.php",
                              {},
                              {{"saveFileName", "target" + std::to_string(++targets)},
                               {"sender_uid", sender},
                               {"userName", "name"},
                               {"avatar", "12"},
                               {"rare2", "2"}}};
        ++sent;
        const gameserver::Reply reply = s.handle(r);
        if (reply.status != 200 || reply.body != "OK") ++refused;
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        std::int64_t kept = 0;
        s.withDatabase([&](gameserver::Database& db) {
            auto count = db.prepare("SELECT COUNT(*) FROM presents");
            if (count.step()) kept = count.integer(0);
        });
        state.counters["kept_total"] = double(kept);
        state.counters["refused"] = double(refused.load());
        // Every run adds to the same table: all presents sent so far less those kept.
        state.counters["lost"] = double(sent.load() - kept);
    }
}
BENCHMARK(GameServerTakesPresentSends)->Threads(8)->MinTime(5)->UseRealTime();

}  // namespace
