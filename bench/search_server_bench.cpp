// The game server answering a name search over 100,000 players (each with a backup, so each
// can be found), through its handler on a temporary database (the HTTP layer aside).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench_game.h"
#include "service.h"

namespace {

// Fills a database with players and a matching backup for each, then times one fixed name search
// sent again and again to the service's handler. The service is a static local, so the slow
// filling happens on the first call and later runs of the benchmark reuse the same rows. The timed
// loop sends nothing but that search.
constexpr int kPlayers = 100000;

gameserver::Service& server() {
    static std::unique_ptr<gameserver::Service> s = [] {
        const std::string dir = bench::freshFolder("search-server");
        auto service = std::make_unique<gameserver::Service>(
            dir + "/game.db", gameserver::Config{"http://127.0.0.1:8808/", "Bench-Scramble#Key9"});
        service->withDatabase([](gameserver::Database& db) {
            // One transaction around all 200,000 inserts: without it SQLite would commit each
            // insert on its own, making the setup far slower.
            db.exec("BEGIN");
            for (int i = 0; i < kPlayers; ++i) {
                // Starting at 100000 keeps the suffix six digits wide, up to 199999 for the last
                // player.
                const std::string uid = "240101-" + std::to_string(100000 + i);
                const std::string name = "Player" + std::to_string(i) + "_pomrin";
                // Avatars cycle through 1 to 10038: i = 10037 gives 10038, i = 10038 gives 1
                // again.
                db.prepare(
                      "INSERT INTO players (uid, user_name, avatar, rare2, last_seen) "
                      "VALUES (?1, ?2, ?3, 1, ?4)")
                    .bind(1, uid)
                    .bind(2, name)
                    .bind(3, std::int64_t{1 + i % 10038})
                    .bind(4, double(i))
                    .run();
                db.prepare(
                      "INSERT INTO backups (token, dev_key, uid, user_name, backup_count, ver, "
                      "all_data, created_ms) VALUES (?1, 'dev', ?2, ?3, 1, '1.0.0', ?4, 0)")
                    .bind(1, "token" + uid)
                    .bind(2, uid)
                    .bind(3, name)
                    .bind(4, "uid=" + uid + "\nuserName=" + name + "\ngem=1\n")
                    .run();
            }
            db.exec("COMMIT");
        });
        return service;
    }();
    return *s;
}

// A part of a name that 11 players share ("Player1234" also finds "Player12340" to 12349).
void GameServerNameSearchOver100kPlayers(benchmark::State& state) {
    // Fetched before the loop so that filling the database stays out of the measured time.
    gameserver::Service& s = server();
    const gameserver::Request r{
        "POST", "api/battle/loadBattleFromName.php", {}, {{"searchStr", "Player1234"}}};
    std::size_t rows = 0;
    for (auto _ : state) {
        const gameserver::Reply reply = s.handle(r);
        // Counts line ends in the reply, not database rows; this scan runs inside the timed loop
        // and is part of the result.
        rows = std::count(reply.body.begin(), reply.body.end(), '\n');
        benchmark::DoNotOptimize(reply);
    }
    state.counters["rows"] = double(rows);
    state.counters["players"] = kPlayers;
}
BENCHMARK(GameServerNameSearchOver100kPlayers)->Unit(benchmark::kMillisecond);

}  // namespace
