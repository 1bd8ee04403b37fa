#include "harness.h"

#include <cstdlib>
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
        if (fs::create_directory(p)) return p.string();
    }
    throw std::runtime_error("cannot make a temporary folder");
}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir("game-test");
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    // The device as the test wants it, read by the platform when it starts.
    setenv("GAME_LANG", options_.language.c_str(), 1);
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
    Settings settings = GameMain::loadStartupFiles(*platform_);
    game_ = GameMain::start(*platform_, std::move(settings));
    if (options_.boot) bootToEnd();
}

Harness::~Harness() {
    game_.reset();
    platform_.reset();
    if (ownsDataDir_ && !keepData_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

bool Harness::bootToEnd(int maxFrames) {
    for (int i = 0; i < maxFrames && !game_->isBooted(); ++i) frames(1);
    return game_->isBooted();
}

void Harness::press(double x, double y) {
    stage().pointerDown(x, y);
}
void Harness::release(double x, double y) {
    stage().pointerUp(x, y);
}
void Harness::tap(double x, double y) {
    press(x, y);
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

plat::DisplayRef Harness::find(const std::string& path) const {
    if (!game_->root2) return nullptr;
    return game_->root2->findByPath(path);
}

bool Harness::visibleOnStage(const plat::DisplayObject& o) const {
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
