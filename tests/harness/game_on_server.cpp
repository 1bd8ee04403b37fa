/*
 * Runs a game against a local server owned by the same object. The constructor writes a settings
 * file that names the server, boots a harness with it and hands the server a clock. That clock
 * reads serverNowMs_, which syncServerClock sets to the game's time plus serverAheadMs_. The
 * waiting loops therefore sync first, then let HTTP work proceed, then run one frame.
 */
#include "game_on_server.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/http.h"
#include "service.h"

namespace test {

GameOnServer::GameOnServer(GameSetup setup) : setup_(std::move(setup)) {
    dir_ = makeTempDir("game-services");
    std::ifstream in(std::string(GAME_DEFAULT_ASSET_DIR) + "/settings.json");
    nlohmann::json s = nlohmann::json::parse(in);
    s["serverRoot"] = server.root();
    s["encryptKey"] = testsupport::kTestEncryptKey;
    s["developerDevices"] = setup_.developerDevices;
    settingsPath_ = dir_ + "/settings.json";
    std::ofstream(settingsPath_) << s.dump();
    boot(setup_.harness);
    // The lambda keeps its own copy of the pointer and loads on each call, so it sees later syncs.
    auto now = serverNowMs_;
    server.service().setClock([now] { return now->load(); });
}

void GameOnServer::syncServerClock() {
    if (h) serverNowMs_->store(P().clock().epochMs() + serverAheadMs_);
}

void GameOnServer::boot(const HarnessOptions& options) {
    // The variables are set only while the harness is built, then removed so that they do not
    // reach later ones.
    setenv("GAME_SETTINGS", settingsPath_.c_str(), 1);
    if (setup_.ads.empty())
        unsetenv("GAME_ADS");
    else
        setenv("GAME_ADS", setup_.ads.c_str(), 1);
    h = std::make_unique<Harness>(options);
    unsetenv("GAME_SETTINGS");
    unsetenv("GAME_ADS");
    h->platform().device().launchHandlers = false;
    server.clearRecord();
    syncServerClock();
}

void GameOnServer::reboot(HarnessOptions options) {
    // The path is read and keepData called while the old harness still exists; the new one then
    // starts on the same folder.
    options.dataDir = h->dataDir();
    h->keepData();
    std::string owned = h->dataDir();
    h.reset();
    boot(options);
    // The new harness borrows the folder: this object removes it at the end.
    extraDirs_.push_back(owned);
}

GameOnServer::~GameOnServer() {
    // The harness goes before the folders it uses, and the error_code overload keeps remove_all
    // from throwing in a destructor.
    h.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    for (const auto& d : extraDirs_) std::filesystem::remove_all(d, ec);
}

bool GameOnServer::pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        syncServerClock();
        P().http().wait(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h->frames(1);
    }
    return true;
}

void GameOnServer::settle(int n) {
    for (int i = 0; i < n; ++i) {
        syncServerClock();
        P().http().wait(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        h->frames(1);
    }
}

bool GameOnServer::quietFor(int ms) {
    // Runs for the full time, then compares request counts: 3 before and 3 after is quiet.
    std::size_t before = server.requests().size();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        syncServerClock();
        P().http().wait(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h->frames(1);
    }
    return server.requests().size() == before;
}

}  // namespace test
