/*
 * Starts a headless platform and game over a data folder, then drives them frame by frame and
 * reads back the display tree. The constructor fixes the folder, puts the device options into
 * environment variables, builds the platform, loads the start-up files and launches, in that
 * order, because each step reads what the one before set up. Input goes through the stage, and the
 * finders search under the running game's root2. The environment belongs to the whole process, so
 * one harness's device settings stay until the next sets or clears them.
 */
#include "harness.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/store.h"

namespace test {

namespace fs = std::filesystem;

std::string artifactDir() {
    std::string dir = GAME_TEST_ARTIFACT_DIR;
    fs::create_directories(dir);
    return dir;
}

std::string storeFile(const std::string& dataDir) {
    return dataDir + "/air.quillmox.zephal.vez2.idle.store";
}

plat::ObjectRef onDisk(const std::string& dataDir) {
    return plat::Store(storeFile(dataDir)).data();
}

std::string makeTempDir(const std::string& stem) {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p = fs::temp_directory_path() / (stem + "-" + std::to_string(rd()));
        // create_directory returns false when the folder already exists, so a taken name leads to
        // another random number instead of a shared folder.
        if (fs::create_directory(p)) return p.string();
    }
    throw std::runtime_error("cannot make a temporary folder");
}

namespace {

// The default settings with a server root on a port that refuses connections, so that a game
// booted without a loopback server never reaches a local game server a developer runs.
const std::string& offlineSettingsPath() {
    // Written once per process, at first use; later harnesses read the same file.
    static const std::string path = [] {
        std::ifstream in(std::string(GAME_DEFAULT_ASSET_DIR) + "/settings.json");
        nlohmann::json s = nlohmann::json::parse(in);
        s["serverRoot"] = "http://127.0.0.1:1/";
        std::string file = makeTempDir("game-settings") + "/settings.json";
        std::ofstream(file) << s.dump();
        return file;
    }();
    return path;
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir("game-test");
        // Only a folder made here is removed at the end; one passed in stays the caller's.
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    // The device as the test wants it, read by the platform when it starts.
    setenv("GAME_LANG", options_.language.c_str(), 1);
    // Cleared, not just skipped, since an earlier harness in this process may have set it.
    if (options_.platformKind.empty())
        unsetenv("GAME_PLATFORM");
    else
        setenv("GAME_PLATFORM", options_.platformKind.c_str(), 1);
    std::string screen = std::to_string(options_.screenW) + "x" + std::to_string(options_.screenH);
    if (options_.screenW > 0)
        setenv("GAME_SCREEN", screen.c_str(), 1);
    else
        unsetenv("GAME_SCREEN");

    plat::PlatformOptions po;
    po.headless = true;
    po.virtualTime = true;
    po.dataDir = dataDir_;
    po.seed = options_.seed;
    platform_ = std::make_unique<plat::Platform>(po);
    platform_->device().launchHandlers = false;
    const char* given = std::getenv("GAME_SETTINGS");
    // A GAME_SETTINGS given from outside wins, and an empty one counts as not given. The offline
    // file is set only around the load, so the next harness doesn't mistake it for a given one.
    const bool offline = !given || !*given;
    if (offline) setenv("GAME_SETTINGS", offlineSettingsPath().c_str(), 1);
    Settings settings = GameMain::loadStartupFiles(*platform_);
    if (offline) unsetenv("GAME_SETTINGS");
    launch_ = std::make_unique<GameLaunch>(*platform_, std::move(settings));
    if (options_.boot) bootToEnd();
}

Harness::~Harness() {
    // The launch goes first because it was built on the platform. Both must end before the folder
    // is removed, and members would otherwise outlive this body.
    launch_.reset();
    platform_.reset();
    if (ownsDataDir_ && !keepData_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

bool Harness::bootToEnd(int maxFrames) {
    for (int i = 0; i < maxFrames && !game().isBooted(); ++i) frames(1);
    return game().isBooted();
}

void Harness::press(double x, double y) {
    stage().pointerDown(x, y);
}
void Harness::release(double x, double y) {
    stage().pointerUp(x, y);
}
void Harness::tap(double x, double y) {
    press(x, y);
    // This frame lets the game see the press before the release arrives.
    frames(1);
    release(x, y);
    frames(1);
}

bool Harness::tapOn(const std::string& path) {
    auto o = find(path);
    if (!o) return false;
    plat::Rect b = o->getBounds(nullptr);
    tap(b.x + b.w / 2, b.y + b.h / 2);
    return true;
}

bool Harness::closeNameScreen() {
    auto screen = find("NameSetting");
    // The tap is the last condition, so it happens only when the screen is open.
    if (!screen || !screen->visible || !tapOn("NameSetting.BtnCancel")) return false;
    advance(200);
    return true;
}

void Harness::closeFirstBootScreens() {
    closeNameScreen();
    frames(30);
    if (auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(game().dialog)) {
        if (auto ok = d->findByPath("Body.BtnOK")) {
            plat::Rect b = ok->getBounds(nullptr);
            tap(b.x + b.w / 2, b.y + b.h / 2);
            advance(1000);
        }
    }
}

plat::DisplayRef Harness::find(const std::string& path) const {
    const auto& root2 = launch_->game().root2;
    if (!root2) return nullptr;
    return root2->findByPath(path);
}

bool Harness::visibleOnStage(const plat::DisplayObject& o) const {
    // A hidden ancestor hides the object, and a chain that ends before reaching the stage means it
    // is detached.
    for (const plat::DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->visible) return false;
        if (p == &platform_->stage()) return true;
    }
    return false;
}

std::string Harness::screenshot(const std::string& name) {
    std::string path = artifactDir() + "/" + name + ".png";
    platform_->renderer().saveScreenshot(path);
    return path;
}

}  // namespace test
