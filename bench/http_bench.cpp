// The HTTP client's cost per frame with requests in flight, and the round trip of one request
// through the game's request helper to the loopback server.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench_game.h"
#include "harness/harness.h"
#include "platform/http.h"
#include "server/GameServer.h"

namespace {

using testsupport::GameServer;

// One poll, as the loop runs it once a frame, with 10 requests waiting for their answers.
void BM_HttpPollTenInFlight(benchmark::State& state) {
    GameServer server;
    auto gate = std::make_shared<testsupport::Gate>();
    server.on("api/wait.php", testsupport::heldBack("late", gate));
    plat::Http http;
    for (int i = 0; i < 10; ++i) http.get(server.url("api/wait.php"), nullptr, nullptr);
    // Let the connections open and the requests go out before measuring.
    for (int i = 0; i < 50; ++i) {
        http.wait(2);
        http.poll();
    }
    for (auto _ : state) http.poll();
    state.counters["inFlight"] = double(http.inFlight());
    gate->open();
    http.cancelAll();
}
BENCHMARK(BM_HttpPollTenInFlight)->Unit(benchmark::kMicrosecond);

void BM_HttpPollIdle(benchmark::State& state) {
    plat::Http http;
    for (auto _ : state) http.poll();
}
BENCHMARK(BM_HttpPollIdle)->Unit(benchmark::kMicrosecond);

// A GET from the platform client: send, answer, delivery.
void BM_HttpGetRoundTrip(benchmark::State& state) {
    GameServer server;
    server.on("api/echo.php", testsupport::text("ok"));
    plat::Http http;
    for (auto _ : state) {
        bool done = false;
        http.get(
            server.url("api/echo.php"), [&](std::string) { done = true; }, nullptr);
        while (!done) {
            http.wait(1);
            http.poll();
        }
    }
}
BENCHMARK(BM_HttpGetRoundTrip)->Unit(benchmark::kMillisecond);

// loadTxt with the identity fields, through the shared booted game; the address is absolute,
// so the game's own server root does not matter.
void BM_LoadTxtRoundTrip(benchmark::State& state) {
    GameServer server;
    server.on("api/echo.php", testsupport::text("ok"));
    GameMain& g = *bench::bootedGame().game;
    plat::Http& http = bench::bootedGame().platform->http();
    const std::string url = server.url("api/echo.php");
    for (auto _ : state) {
        bool done = false;
        g.loadTxt(url, plat::Value::fn([&] { done = true; }), plat::Null{}, plat::Null{}, true);
        while (!done) {
            http.wait(1);
            http.poll();
        }
    }
}
BENCHMARK(BM_LoadTxtRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
