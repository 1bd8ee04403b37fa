#pragma once
// The real game, booted headless, whose server root is a loopback server (tests/server): the
// local game server's handlers on a temporary database, with hooks for failures.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "server/GameServer.h"

namespace test {

struct GameSetup {
    HarnessOptions harness;
    std::vector<std::string> developerDevices;
    std::string ads;  // GAME_ADS
};

class GameOnServer {
  public:
    explicit GameOnServer(GameSetup setup = {});
    ~GameOnServer();
    GameOnServer(const GameOnServer&) = delete;
    GameOnServer& operator=(const GameOnServer&) = delete;

    GameMain& g() { return h->game(); }
    plat::Platform& P() { return h->platform(); }

    // Runs frames until `done` holds, giving the network real time between them.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Runs frames for a while of real time, for requests that should not be sent: true when
    // none reached the server.
    bool quietFor(int ms);

    // The loopback's game server tells the time of the game's phone clock plus this (it
    // follows the virtual clock while pumpUntil and quietFor run).
    void setServerAheadMs(double ms) {
        serverAheadMs_ = ms;
        syncServerClock();
    }

    // Runs n frames (n / 60 s of game time), giving the network a little real time before each.
    void settle(int n);

    // A second boot of the same install: the harness ends and a new one starts over its data.
    void reboot(HarnessOptions options = {});

    // The settings file the game was booted with.
    const std::string& settingsPath() const { return settingsPath_; }

    testsupport::GameServer server;  // made first, so the settings can name it
    std::unique_ptr<Harness> h;

  private:
    void boot(const HarnessOptions& options);
    void syncServerClock();
    std::shared_ptr<std::atomic<double>> serverNowMs_ = std::make_shared<std::atomic<double>>(0);
    double serverAheadMs_ = 0;
    std::string dir_;
    std::string settingsPath_;
    std::vector<std::string> extraDirs_;
    GameSetup setup_;
};

}  // namespace test
