#include "platform/platform.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/http.h"
#include "platform/notify.h"
#include "platform/render/host.h"
#include "platform/share.h"

namespace plat {

namespace fs = std::filesystem;

namespace {
Platform* g_current = nullptr;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string defaultDataDir() {
    std::string base = env("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = env("HOME");
        base = home.empty() ? std::string(".") : home + "/.local/share";
    }
    return base + "/zephal-idle";
}

// The device screen in stage units. A phone shows the whole design, scaled to fit, centred,
// with more of the game's background around it on a screen of another shape; a desktop shows
// the design with the banner strip below it.
Rect screenInStage(const Device& device) {
    const double w = device.screenPixelWidth(), h = device.screenPixelHeight();
    if (!device.phoneScreen()) return {0, 0, Stage::Width, Stage::Height + Device::kDesktopStrip};
    const double k = std::min(w / Stage::Width, h / Stage::Height);
    // Whole stage pixels, so the frame's target and the window's logical size match it.
    const double sw = std::round(w / k), sh = std::round(h / k);
    return {-std::floor((sw - Stage::Width) / 2), -std::floor((sh - Stage::Height) / 2), sw, sh};
}

// The data folder holds the player's id, name and device key: made for the player alone. The
// folders above it, when missing too, are made as usual; a folder that is there is left as
// the player set it.
void makePrivateFolder(const std::string& folder) {
    fs::path p = fs::path(folder).lexically_normal();
    if (p.has_parent_path() && p.filename().empty()) p = p.parent_path();
    std::error_code ec;
    if (fs::exists(p, ec)) return;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    ::mkdir(p.c_str(), 0700);
}
}  // namespace

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    if (g_current) throw std::runtime_error("only one platform may run in a process");
    if (options_.assetDir.empty()) options_.assetDir = env("GAME_ASSET_DIR");
    if (options_.assetDir.empty()) options_.assetDir = GAME_DEFAULT_ASSET_DIR;
    if (options_.dataDir.empty()) options_.dataDir = env("GAME_DATA_DIR");
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    if (options_.fontPath.empty()) options_.fontPath = env("GAME_FONT");
    if (options_.fontPath.empty())
        options_.fontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
    makePrivateFolder(options_.dataDir);

    if (options_.virtualTime) {
        auto vc = std::make_unique<VirtualClock>();
        virtualClock_ = vc.get();
        clock_ = std::move(vc);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    if (options_.seed) random_.seed(options_.seed);
    makeRuntime();
    analytics_ = std::make_unique<EventLogAnalytics>(dataPath("events.log"), *clock_);
    notifications_ = std::make_unique<ScheduleFileNotifications>(dataPath("notifications.json"));

    Host::Config hc;
    hc.headless = options_.headless;
    hc.windowWidth = options_.windowWidth;
    hc.windowHeight = options_.windowHeight;
    hc.screen = stage_->screen;
    hc.fontPath = options_.fontPath;
    host_ = Host::create(hc);

    library_.assetFolder = options_.assetDir;
    library_.loadPicture = [this](const std::string& path) { return renderer().loadPicture(path); };

    g_current = this;
}

Platform::~Platform() {
    dropRuntime();
    sound_.reset();  // the mixer closes before SDL does
    host_.reset();
    if (g_current == this) g_current = nullptr;
}

void Platform::makeRuntime() {
    loop_ = std::make_unique<Loop>(*clock_);
    tweens_ = std::make_unique<Tweens>(*clock_);
    tweens_->attach(*loop_);
    stage_ = std::make_shared<Stage>();
    stage_->screen = screenInStage(device_);
    http_ = std::make_unique<Http>(loop_.get());
    ads_ = std::make_unique<HouseAds>(*loop_, *stage_);
    share_ = std::make_unique<OutboxShare>(*loop_, device_, dataPath("outbox"));
    // Input first, display frame events, then the draw at the end of every frame.
    loop_->addHook(Phase::Input, [this](double) {
        if (!host_->pumpEvents(*stage_, device_)) loop_->requestQuit(0);
    });
    loop_->addHook(Phase::EnterFrame, [this](double) { stage_->dispatchEnterFrame(); });
    loop_->addHook(Phase::Render, [this](double) { host_->renderer().render(*stage_); });
}

void Platform::dropRuntime() {
    // The game's display tree goes first, while everything its objects may still call on on
    // their way out (the loop, HTTP) is there.
    stage_->removeChildren();
    tweens_.reset();  // running tweens hold display objects too
    loop_->clearTimeouts();
    ads_.reset();  // these hang hooks and timeouts on the loop
    share_.reset();
    http_.reset();
    loop_.reset();
    stage_.reset();
}

void Platform::clearForRestart() {
    auto* house = dynamic_cast<HouseAds*>(ads_.get());
    const HouseAds::Mode mode = house ? house->mode() : HouseAds::Mode::Normal;
    auto* outbox = dynamic_cast<OutboxShare*>(share_.get());
    const OutboxShare::Mode shareMode = outbox ? outbox->mode() : OutboxShare::Mode::Normal;
    device_.clearListeners();
    dropRuntime();
    if (sound_) {
        sound_->stopMusic();
        sound_->stopAllEffects();
        sound_->unmute();
        sound_->setMasterVolume(1);
    }
    makeRuntime();
    if (auto* fresh = dynamic_cast<HouseAds*>(ads_.get())) fresh->setMode(mode);
    if (auto* fresh = dynamic_cast<OutboxShare*>(share_.get())) fresh->setMode(shareMode);
}

Renderer& Platform::renderer() {
    return host_->renderer();
}

void Platform::setWindowTitle(const std::string& title) {
    host_->setTitle(title);
}

Sound& Platform::sound() {
    if (!sound_) sound_ = std::make_unique<Sound>(SoundOptions{assetPath("sounds")});
    return *sound_;
}

void Platform::frame() {
    loop_->runFrame();
    if (!loop_->restartRequested() || loop_->quitRequested()) return;
    if (!restart_) {
        loop_->requestQuit(0);
        return;
    }
    // A copy: the start may set another.
    auto start = restart_;
    ++restarts_;
    start();
}

void Platform::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (virtualClock_) virtualClock_->advance(loop_->frameMs());
        frame();
    }
}

void Platform::advance(double ms) {
    if (!virtualClock_) return;
    const double end = virtualClock_->runMs() + ms;
    while (virtualClock_->runMs() + loop_->frameMs() <= end + 1e-9) step(1);
    if (virtualClock_->runMs() < end) {
        virtualClock_->advance(end - virtualClock_->runMs());
        frame();
    }
}

int Platform::run() {
    while (!loop_->quitRequested()) {
        const double start = clock_->runMs();
        if (virtualClock_) virtualClock_->advance(loop_->frameMs());
        frame();
        const double spent = clock_->runMs() - start;
        const double wait = loop_->frameMs() - spent;
        if (!virtualClock_ && wait > 0) host_->sleep(wait);
    }
    return loop_->exitCode();
}

std::string Platform::assetPath(const std::string& relative) const {
    return options_.assetDir + "/" + relative;
}
std::string Platform::dataPath(const std::string& relative) const {
    return options_.dataDir + "/" + relative;
}

Platform& Platform::current() {
    if (!g_current) throw std::logic_error("no platform is running");
    return *g_current;
}
bool Platform::exists() {
    return g_current != nullptr;
}

}  // namespace plat
