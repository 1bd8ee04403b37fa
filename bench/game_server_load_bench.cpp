// The local game server program under load: the real game_server, started on a free port over a
// new data folder, driven over HTTP by 8 client threads at a set rate with the forms the game
// sends. Reported: the rate reached, the latency of each send, and the sends lost: answered
// wrongly, not answered at all, or missing from the database afterwards.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_game.h"
#include "services/base64.h"

namespace {

using Clock = std::chrono::steady_clock;

// The same key is written into the server's settings file and appended to each scrambled form
// value, so both sides work from one constant.
constexpr const char* kKey = "Load-Scramble#Key77";
// The set rate is divided over these threads: at 1,000 sends a second each client sends every 8
// ms, at 500 every 16 ms.
constexpr int kClients = 8;
constexpr double kSeconds = 10;

std::string scrambled(const std::string& plain) {
    return services::base64Encode("qwertyu" + plain + kKey);
}

// A port nobody listens on now: the system picks one, and lets it go again.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for an unused port; getsockname then reads back which one it gave. If
    // a step fails, the function returns 0.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

// The game_server program on a free port and a data folder of its own; stopped by a signal.
class ServerProcess {
  public:
    ServerProcess() {
        dir_ = bench::freshFolder("game-server-load");
        port_ = freePort();
        const std::string settings = dir_ + "/settings.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the child that reads it is forked.
        std::ofstream(settings) << "{\"serverRoot\": \"http://127.0.0.1:" << port_
                                << "/\", \"encryptKey\": \"" << kKey << "\"}\n";
        pid_ = fork();
        if (pid_ == 0) {
            // This runs in the child only, so the server's messages stay out of the benchmark's
            // output.
            std::freopen("/dev/null", "w", stderr);
            execl(GAME_SERVER_BINARY, GAME_SERVER_BINARY, "--settings", settings.c_str(), "--data",
                  (dir_ + "/data").c_str(), static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit skips the static destructors inherited from the
            // parent, which would otherwise remove the temporary folders the parent still uses.
            _exit(127);
        }
        httplib::Client probe("127.0.0.1", port_);
        // Up to 500 tries with 10 ms between them, so about five seconds of waiting plus the time
        // of the requests. The greeting must match as well, so another program answering on that
        // port does not count as up.
        for (int i = 0; i < 500 && !up_; ++i) {
            auto r = probe.Get("/");
            up_ = r && r->body.rfind("zephal-idle-server", 0) == 0;
            if (!up_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() { stop(); }
    void stop() {
        // Makes a second call harmless, and covers a failed fork: kill with pid -1 would signal
        // every process this user may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waits until the server has really ended and reaps it, so nothing writes to the folder
        // any more when it is removed.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool up() const { return up_; }
    int port() const { return port_; }
    std::string database() const { return dir_ + "/data/game.sqlite3"; }

    // A count from the database, read as a fresh process would.
    long long count(const std::string& sql) const {
        sqlite3* db = nullptr;
        // Stays -1 if the database can't be opened or the query gives no row, which keeps a
        // failure apart from an empty table.
        long long n = -1;
        if (sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        // Also runs after a failed open, because SQLite usually hands out a handle then too;
        // closing a null one does nothing.
        sqlite3_close(db);
        return n;
    }

  private:
    std::string dir_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool up_ = false;
};

ServerProcess& server() {
    // Both benchmarks share this one server and its database. The folder list is created inside
    // this constructor at the latest, so it is destroyed after the server: the process stops
    // first, then its folder goes.
    static ServerProcess s;
    return s;
}

struct Send {
    std::string path;
    httplib::Params form;
};

struct Load {
    // Each send counts in exactly one of right, wrong and unanswered, so the three add up to sent.
    long sent = 0, right = 0, wrong = 0, unanswered = 0;
    std::vector<double> latencyMs;
    double seconds = 0;
};

// Every client sends at its share of the rate, each send at its own moment on a fixed
// schedule (a late one goes at once), on a connection it keeps.
Load drive(int port, double perSecond, const std::function<Send(int client, long n)>& make,
           const std::string& rightAnswer) {
    Load total;
    std::mutex m;
    const auto gap = std::chrono::duration<double>(kClients / perSecond);
    // The 50 ms lead gives the threads time to start before the first send is due.
    const auto start = Clock::now() + std::chrono::milliseconds(50);
    const auto end = start + std::chrono::duration<double>(kSeconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // The client number is copied because the loop changes it; everything else is captured by
        // reference and outlives the threads, which are joined below.
        clients.emplace_back([&, c] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_keep_alive(true);
            // As the game's HTTP client does (libcurl's default): else a form's body waits for
            // the acknowledgement of its headers.
            cli.set_tcp_nodelay(true);
            cli.set_connection_timeout(5);
            cli.set_read_timeout(5);
            // Each thread keeps its own tally and merges it once at the end, so no send waits for
            // the mutex.
            Load own;
            own.latencyMs.reserve(std::size_t(perSecond * kSeconds / kClients) + 16);
            // Clients start staggered: at 1,000 a second client 3 begins 3 ms after the start, so
            // the sends are evenly spaced instead of coming in bursts of eight.
            const auto first =
                start + std::chrono::duration_cast<Clock::duration>(gap * c / kClients);
            for (long n = 0;; ++n) {
                // Counted from the first send, not the previous one, so a slow answer doesn't
                // shift the rest of the schedule.
                const auto due = first + std::chrono::duration_cast<Clock::duration>(gap * n);
                if (due >= end) break;
                std::this_thread::sleep_until(due);
                // The form is built before the clock starts, so latency covers the post alone. All
                // client threads call make at once, so it must not change shared state without a
                // lock.
                Send s = make(c, n);
                const auto t0 = Clock::now();
                auto r = cli.Post(s.path.c_str(), s.form);
                own.latencyMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                ++own.sent;
                if (!r)
                    ++own.unanswered;
                else if (r->status == 200 && r->body == rightAnswer)
                    ++own.right;
                else
                    ++own.wrong;
            }
            std::lock_guard<std::mutex> lock(m);
            total.sent += own.sent;
            total.right += own.right;
            total.wrong += own.wrong;
            total.unanswered += own.unanswered;
            total.latencyMs.insert(total.latencyMs.end(), own.latencyMs.begin(),
                                   own.latencyMs.end());
        });
    }
    for (auto& t : clients) t.join();
    total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return total;
}

// Takes a copy because it sorts. The rank is rounded to the nearest index: with four values, p =
// 0.5 gives 0.5 * 3 + 0.5 = 2, the third smallest.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void report(benchmark::State& state, const Load& load, long long rowsBefore, long long rowsAfter) {
    // Each right answer is expected to add one row: 10,000 right answers and 9,990 new rows make
    // 10 missing.
    const long long missing = std::max(0LL, load.right - (rowsAfter - rowsBefore));
    state.counters["sent"] = double(load.sent);
    // Only right answers count towards the rate reached.
    state.counters["rate_per_s"] = double(load.right) / load.seconds;
    state.counters["p50_ms"] = percentile(load.latencyMs, 0.5);
    state.counters["p99_ms"] = percentile(load.latencyMs, 0.99);
    state.counters["max_ms"] = percentile(load.latencyMs, 1);
    state.counters["wrong"] = double(load.wrong);
    state.counters["unanswered"] = double(load.unanswered);
    state.counters["rows_missing"] = double(missing);
    state.counters["lost"] = double(load.wrong + load.unanswered + missing);
}

// The envelope and identity fields every form of the game carries.
void addEnvelope(httplib::Params& form, const std::string& uid) {
    // Params is a multimap, so a field the caller has already added would be sent twice, not
    // replaced.
    form.emplace("uid", uid);
    form.emplace("dev_key", "null");
    form.emplace("devType", "android");
    form.emplace("devInfo", "bench");
    form.emplace("userInfo", "stageNo=120 /coin=5_real_null /ver=1.0.0");
    form.emplace("isIOS", "false");
    form.emplace("isEnglish", "true");
    form.emplace("lang", "en");
    form.emplace("ver", "1.0.0");
}

std::string address(const std::string& endpoint, long n) {
    return "/zephal.vez2.idle/" + endpoint + "?r=0." + std::to_string(n) +
           "&isIOS=false&isEnglish=true&lang=en";
}

// Players: 100 per client, each sending ever higher stages.
void GameServerRankingSendsOverHttp(benchmark::State& state) {
    ServerProcess& s = server();
    if (!s.up()) {
        state.SkipWithError("game_server did not start");
        return;
    }
    // The database outlives a single run, so only the growth from this count is compared with the
    // answers.
    const long long before = s.count("SELECT COUNT(*) FROM scores");
    Load load;
    for (auto _ : state) {
        load = drive(
            s.port(), 1000,
            [](int c, long n) {
                // For client 3, n = 205 gives player bench-3-5 with stage 305; that player's
                // previous send, n = 105, had stage 205.
                const std::string uid =
                    "bench-" + std::to_string(c) + "-" + std::to_string(n % 100);
                const std::string stage = std::to_string(100 + n);
                Send send{address("api/ranking/saveRanking.php", n), {}};
                auto& f = send.form;
                f.emplace("todayStartScore", "100");
                f.emplace("todaysProgress", scrambled(std::to_string(n)));
                f.emplace("avatar", "3");
                f.emplace("avatarBodyFrame", "2");
                f.emplace("isAmazon", "false");
                f.emplace("save", "1");
                f.emplace("localTime", "29958000");
                f.emplace("score2", scrambled(stage));
                f.emplace("score", scrambled(stage));
                f.emplace("userHash", uid);
                f.emplace("userName", "Player " + uid);
                f.emplace("dev", "bench");
                f.emplace("playCount", "7");
                addEnvelope(f, uid);
                return send;
            },
            "success_qoru\n");
    }
    report(state, load, before, s.count("SELECT COUNT(*) FROM scores"));
}
// One iteration is a whole timed load. Real time is used because the main thread mostly sleeps in
// join, so its CPU time would say little.
BENCHMARK(GameServerRankingSendsOverHttp)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each present from its own sender to one of 97 players: every one is a new row.
void GameServerPresentSendsOverHttp(benchmark::State& state) {
    ServerProcess& s = server();
    if (!s.up()) {
        state.SkipWithError("game_server did not start");
        return;
    }
    const long long before = s.count("SELECT COUNT(*) FROM presents");
    Load load;
    for (auto _ : state) {
        load = drive(
            s.port(), 500,
            [](int c, long n) {
                const std::string sender = "giver-" + std::to_string(c) + "-" + std::to_string(n);
                Send send{address("api/room/saveFriendRequest.php", n), {}};
                auto& f = send.form;
                // All clients count n alike, so n = 100 sends to taker-3 from eight different
                // senders at nearly the same moment.
                f.emplace("saveFileName", "taker-" + std::to_string(n % 97));
                f.emplace("sender_uid", sender);
                f.emplace("userName", "Giver " + sender);
                f.emplace("avatar", "3");
                f.emplace("rare2", "2");
                addEnvelope(f, sender);
                return send;
            },
            "OK");
    }
    report(state, load, before, s.count("SELECT COUNT(*) FROM presents"));
}
BENCHMARK(GameServerPresentSendsOverHttp)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
