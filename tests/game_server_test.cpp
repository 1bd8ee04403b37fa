// The local game server: its versioned schema, its handlers on their database, and the program
// itself (settings, data folder, body limit, a taken port, an orderly stop).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "harness/harness.h"
#include "server/GameServer.h"
#include "service.h"
#include "services/base64.h"

namespace {

namespace fs = std::filesystem;

// The plain text of a scrambled answer: seven prefix characters, the text, the key.
std::string unscramble(const std::string& text, const std::string& key) {
    // The decoded text must hold 7 + text + key characters. Checking the size first keeps the
    // unsigned subtractions from wrapping. With a 19-character key and a ten-digit time, 36
    // characters decode and substr(7, 36 - 7 - 19) gives the ten digits.
    std::string plain = services::base64Decode(text);
    if (plain.size() < 7 + key.size() || plain.compare(plain.size() - key.size(), key.size(), key))
        return "<not scrambled with the key>";
    return plain.substr(7, plain.size() - 7 - key.size());
}

// Leaves the query empty and fills only the form; the restore call further down builds its request
// by hand because it needs both.
gameserver::Request post(std::string endpoint, gameserver::Fields form) {
    return {"POST", std::move(endpoint), {}, std::move(form)};
}

TEST(GameServerSchema, AFreshDatabaseGetsEveryVersionAndAReopenedOneKeepsItsRows) {
    std::string dir = test::makeTempDir("server-schema");
    auto steps = gameserver::schemaSteps();
    ASSERT_FALSE(steps.empty());
    // Versions have to run 1, 2, 3 without a gap, which also makes the last step's version the
    // highest one, as the next check expects.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].version, int(i) + 1);
    {
        // The block ends this Database before the same file is opened again, so the row counted at
        // the end has come through a second run of the schema code.
        gameserver::Database db(dir + "/game.sqlite3");
        EXPECT_EQ(db.schemaVersion(), steps.back().version);
        db.prepare("INSERT INTO pushes (uid, lines, created_ms) VALUES (?1, ?2, ?3)")
            .bind(1, std::string_view("p1"))
            .bind(2, std::string_view("gem=3"))
            .bind(3, 1.0)
            .run();
        auto mode = db.prepare("PRAGMA journal_mode");
        ASSERT_TRUE(mode.step());
        EXPECT_EQ(mode.text(0), "wal");
    }
    gameserver::Database again(dir + "/game.sqlite3");
    auto count = again.prepare("SELECT COUNT(*) FROM pushes");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 1);
    fs::remove_all(dir);
}

TEST(GameServerHandlers, TheTimeCarriesThePlayersWaitingPushesOnce) {
    testsupport::GameServer loop;
    auto& service = loop.service();
    // The clock gives milliseconds and the answer whole seconds: 1798243200400 becomes 1798243200,
    // the 400 ms dropped.
    service.setClock([] { return 1798243200400.0; });
    // A player id that would change a query built from text stays a plain value.
    const std::string sly = "p1' OR '1'='1";
    service.withDatabase([&](gameserver::Database& db) {
        // One push has no newline at its end and one has. The expected body ends each with exactly
        // one, so the handler must add it only where it is missing. The p2 row must stay out of
        // the other player's answer.
        for (auto [uid, lines] : {std::pair{sly, "gem=3"}, std::pair{sly, "add:coin=5\n"},
                                  std::pair{std::string("p2"), "gem=99"}})
            db.prepare("INSERT INTO pushes (uid, lines, created_ms) VALUES (?1, ?2, 0)")
                .bind(1, uid)
                .bind(2, std::string_view(lines))
                .run();
    });
    auto ask = [&](const std::string& uid, const std::string& check) {
        return service.handle(post("api/time.php", {{"uid", uid}, {"check_hoten", check}}));
    };
    // Asking without the check must neither show the pushes nor use them up, since the next call
    // still expects both.
    auto withoutCheck = ask(sly, "false");
    EXPECT_EQ(withoutCheck.body.find('\n'), std::string::npos);
    auto first = ask(sly, "true");
    EXPECT_EQ(first.status, 200);
    // The first newline parts the scrambled time from the pushes, which follow as plain text.
    std::size_t nl = first.body.find('\n');
    ASSERT_NE(nl, std::string::npos);
    EXPECT_EQ(unscramble(first.body.substr(0, nl), testsupport::kTestEncryptKey), "1798243200");
    EXPECT_EQ(first.body.substr(nl + 1), "gem=3\nadd:coin=5\n");
    EXPECT_EQ(ask(sly, "true").body.find('\n'), std::string::npos) << "sent once";
    // Handing out the first player's pushes must have left the ones for p2 waiting.
    EXPECT_NE(ask("p2", "true").body.find("gem=99"), std::string::npos);
    EXPECT_EQ(service.handle(post("api/nothing.php", {})).status, 404);
}

TEST(GameServerHandlers, TheDailyGiftIsOneGemUnlessTheDayHasItsOwn) {
    testsupport::GameServer loop;
    auto& service = loop.service();
    const double noon = 1798286400000.0;  // 2026-12-26 12:00 UTC
    service.setClock([=] { return noon; });
    gameserver::Request get{"GET", "api/anniversary/anniversaryReward.php", {}, {}};
    std::string plain = unscramble(service.handle(get).body, testsupport::kTestEncryptKey);
    // The date is matched only up to 2026122 because the local day depends on the time zone: noon
    // UTC on the 26th is already the 27th at UTC+12, and both days fit the prefix.
    EXPECT_NE(plain.find("key=gem\ncount=1\neventCount=2026122"), std::string::npos) << plain;
    // The row is stored under the local date, not the UTC one, so the handler finds it only if it
    // also goes by local time.
    std::time_t t = static_cast<std::time_t>(noon / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    service.withDatabase([&](gameserver::Database& db) {
        // No columns are named, so the values depend on the order of the columns in the gifts
        // table, with the day first. A schema step that adds or moves a column has to change this
        // line too.
        db.prepare("INSERT INTO gifts VALUES (?1, 'x-mas', 'item_drink', 2, 'jp', 'en')")
            .bind(1, std::string_view(day))
            .run();
    });
    plain = unscramble(service.handle(get).body, testsupport::kTestEncryptKey);
    EXPECT_EQ(plain, "key=item_drink\ncount=2\neventCount=x-mas\nmsg_jp=jp\nmsg_en=en\n");
}

TEST(GameServerHandlers, ABackupIsOfferedOnlyToItsOwnDevice) {
    testsupport::GameServer loop;
    auto& service = loop.service();
    auto save = [&](const std::string& devKey, const std::string& data) {
        return service.handle(post("api/backup/saveBackup.php", {{"backupCount", "0"},
                                                                 {"dev_key", devKey},
                                                                 {"allData", data},
                                                                 {"uid", "u-" + devKey},
                                                                 {"userName", "n"}}));
    };
    // The second save for dev-a has to win: the offer below must start with stageNo=4. A save
    // without data is answered NG.
    EXPECT_EQ(save("dev-a", "stageNo=3\n").body, "OK");
    EXPECT_EQ(save("dev-a", "stageNo=4\n").body, "OK");
    EXPECT_EQ(save("dev-b", "stageNo=9\n").body, "OK");
    EXPECT_EQ(save("dev-c", "").body, "NG");
    const std::string offer =
        service.handle(post("api/backup/loadBackup.php", {{"dev_key", "dev-a"}})).body;
    const std::string prefix =
        "stageNo=4\nallRepairFileName=" + loop.url("api/backup/restore.php?token=");
    // rfind with position 0 only tests the start of the text. It is an ASSERT because the substr
    // calls below would throw if the offer were shorter than the prefix.
    ASSERT_EQ(offer.rfind(prefix, 0), 0u) << offer;
    const std::string token = offer.substr(prefix.size(), 32);
    EXPECT_EQ(offer.substr(prefix.size() + 32), "\n");
    // The whole answer is compared, token included, so asking by the other endpoint must not issue
    // a new token.
    EXPECT_EQ(service.handle(post("api/backup/checkAllBackUp.php", {{"dev_key", "dev-a"}})).body,
              offer);
    auto restore = [&](const std::string& devKey) {
        return service
            .handle({"POST", "api/backup/restore.php", {{"token", token}}, {{"dev_key", devKey}}})
            .body;
    };
    EXPECT_EQ(restore("dev-a"), offer);
    // The token is the right one each time, so these empty answers show that it is not enough
    // without the device key it belongs to.
    for (std::string other : {"dev-b", "", "null"}) EXPECT_EQ(restore(other), "") << other;
    EXPECT_EQ(service.handle(post("api/backup/loadBackup.php", {{"dev_key", "dev-x"}})).body, "");
}

// The program, started as the player's scripts/run starts it.
class GameServerProgram : public ::testing::Test {
  protected:
    // The port is picked first because serverRoot contains it. The temporary ofstream closes at
    // the end of its statement, so the settings are fully written before start() runs the program.
    void SetUp() override {
        dir_ = test::makeTempDir("server-program");
        port_ = freePort();
        nlohmann::json s = {{"serverRoot", "http://127.0.0.1:" + std::to_string(port_) + "/"},
                            {"encryptKey", "Program-Scramble#K9"}};
        std::ofstream(dir_ + "/settings.json") << s.dump();
    }
    // Only children not yet reaped are still in pids_. Each is killed and waited for before the
    // folder is removed, so no server is still writing there.
    void TearDown() override {
        for (pid_t pid : pids_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    // A port nothing listens on now (the kernel's pick of a free one).
    static int freePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        // sin_port is still 0 here, which asks the kernel to choose; getsockname then writes the
        // chosen port back into the same struct.
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
        close(fd);
        return ntohs(a.sin_port);
    }

    // Returns at once, without waiting for the program to be ready: follow it with answers() or
    // exitCode(). The data folder variable is set in the child alone, so the test process keeps
    // its own environment.
    pid_t start() {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
            std::string settings = dir_ + "/settings.json";
            execl(GAME_SERVER_BINARY, GAME_SERVER_BINARY, "--settings", settings.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and buffers inherited
            // from the test process, and exitCode() then reports 127.
            _exit(127);
        }
        pids_.push_back(pid);
        return pid;
    }

    // The exit code once it has ended (within a few seconds), else -1.
    int exitCode(pid_t pid) {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            // WNOHANG gives 0 while the child runs, so the loop polls for about 500 x 10 ms = 5 s.
            // Once the pid comes back it is reaped and may be reused, so it leaves pids_ before
            // TearDown could signal it. Death by a signal also gives -1.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(pids_, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // Retries only while no response comes, as when the server is not listening yet. The first
    // response decides, so a wrong body gives false at once.
    bool answers(httplib::Client& client) {
        for (int i = 0; i < 500; ++i) {
            if (auto r = client.Get("/")) return r->body == "zephal-idle-server\n";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Sends raw request text and reads the first line of the answer.
    std::string statusLineFor(const std::string& request) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port_));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        // A raw socket can announce a body in Content-Length and never send it, which the body
        // limit test needs.
        if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
            send(fd, request.data(), request.size(), 0) == ssize_t(request.size())) {
            char buffer[256];
            // Each recv waits at most 5 s, so a silent server ends the loop and gives an empty
            // line instead of hanging the test.
            timeval wait{5, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            // The status line may arrive in pieces, so reading goes on until its line end is
            // there.
            while (answer.find("\r\n") == std::string::npos) {
                ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                answer.append(buffer, std::size_t(n));
            }
        }
        close(fd);
        return answer.substr(0, answer.find("\r\n"));
    }

    std::string dir_;
    int port_ = 0;
    // Children started and not yet reaped: start() adds, exitCode() removes, TearDown() kills the
    // rest.
    std::vector<pid_t> pids_;
};

TEST_F(GameServerProgram, ServesAtTheSettingsRootKeepsItsDataAndStopsOnASignal) {
    pid_t server = start();
    httplib::Client client("127.0.0.1", port_);
    ASSERT_TRUE(answers(client));

    auto time = client.Post("/zephal.vez2.idle/api/time.php?r=0.5", "uid=a&check_hoten=true",
                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    // This player has no pushes, so the body is the scrambled time alone. An answer that does not
    // unscramble makes stod throw, which fails the test.
    double seconds = std::stod(unscramble(time->body, "Program-Scramble#K9"));
    double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(seconds, now, 5);

    // A body over 1 MB is refused before any of it is read: the headers alone bring the answer.
    EXPECT_EQ(statusLineFor("POST /zephal.vez2.idle/api/time.php HTTP/1.1\r\nHost: x\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\n"
                            "Content-Length: 1048577\r\n\r\n"),
              "HTTP/1.1 413 Payload Too Large");
    // A form far above cpp-httplib's own 8 KB form limit (a backup is about 50 KB) is read.
    std::string backupSized = "uid=" + std::string(60000, 'x');
    // The form is 60004 bytes, well below the 1 MB limit tested above.
    auto taken = client.Post("/zephal.vez2.idle/api/time.php", backupSized,
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);

    EXPECT_TRUE(fs::exists(dir_ + "/data/zephal-idle-server/game.sqlite3"));
    // Only the owner may enter the folder (mode 0700); the mask drops special bits such as setgid
    // from the comparison.
    EXPECT_EQ((fs::status(dir_ + "/data/zephal-idle-server").permissions() & fs::perms::all),
              fs::perms::owner_all);

    // A second server on the same port says the address is taken.
    EXPECT_EQ(exitCode(start()), 3);

    // The first server has to run until here, as the second start needs its port taken. Exit code
    // 0 shows an orderly end, since a process killed by the signal itself would give -1.
    kill(server, SIGTERM);
    EXPECT_EQ(exitCode(server), 0);
}

}  // namespace
