#pragma once
// The runtime the game stands on, gathered in one object: clock, random source, loop, stage,
// clip library, device, renderer and window. Later facilities (tweens, store, sound, HTTP, web
// view, adverts...) hang here too, each behind its own header.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/display.h"
#include "platform/library.h"
#include "platform/loop.h"
#include "platform/render/renderer.h"
#include "platform/sound.h"
#include "platform/tween.h"

namespace plat {

class Http;
class Analytics;
class Notifications;
class Ads;
class Share;

struct PlatformOptions {
    // No window: SDL's offscreen driver and the software renderer (tests, CI, benchmarks).
    bool headless = false;
    // Time moves only through advance(); frames run only when the caller asks.
    bool virtualTime = false;
    std::string assetDir;    // default: $GAME_ASSET_DIR, else the source tree's assets/
    std::string dataDir;     // default: $GAME_DATA_DIR, else $XDG_DATA_HOME/zephal-idle
    std::string fontPath;    // default: $GAME_FONT, else IPAPGothic from fonts-ipafont-gothic
    std::uint64_t seed = 0;  // 0: a random seed
    // The window's first size; 0 fits it to the display (the screen's shape, 85 % of the
    // display's height).
    int windowWidth = 0, windowHeight = 0;
};

class Host;

class Platform {
  public:
    // Opens SDL, the window or offscreen target, the font. Throws LoadError when the font
    // cannot be opened and std::runtime_error when SDL cannot start.
    explicit Platform(PlatformOptions options = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const PlatformOptions& options() const { return options_; }
    Clock& clock() { return *clock_; }
    VirtualClock* virtualClock() { return virtualClock_; }
    Random& random() { return random_; }
    Loop& loop() { return *loop_; }
    Tweens& tweens() { return *tweens_; }
    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stageRef() { return stage_; }
    Library& library() { return library_; }
    Device& device() { return device_; }
    Renderer& renderer();
    // Opens the audio device on first use (silent when there is none).
    Sound& sound();
    // HTTP, polled in the loop's Network phase.
    Http& http() { return *http_; }
    // The desktop stand-ins: an event log, a schedule file and house adverts.
    Analytics& analytics() { return *analytics_; }
    Notifications& notifications() { return *notifications_; }
    Ads& ads() { return *ads_; }
    // The share sheets; the desktop stand-in writes an outbox in the data folder (share.h).
    Share& share() { return *share_; }

    // Runs one frame at the clock's present time, then the restart it asked for, if any.
    void frame();
    // Virtual time: moves the clock by one frame and runs it; `frames` times.
    void step(int frames = 1);
    // Virtual time: runs frames until `ms` have passed.
    void advance(double ms);
    // Real time: runs frames at the loop's frame rate until a quit is requested; returns the
    // exit code.
    int run();

    // Starting again in place. `start` is how the app puts a new game in place of the running
    // one when the loop is asked to restart (an empty one: a restart request quits). It calls
    // clearForRestart once it has let go of the old game.
    void setRestart(std::function<void()> start) { restart_ = std::move(start); }
    // Takes down everything the running game hung on the runtime, so that the game is freed
    // and a new one finds the runtime as at start: the display tree and the stage's listeners,
    // tweens, plain timeouts and loop hooks, transfers in flight, the advert service, what sounds
    // and the lifecycle listeners. The window, renderer, clip library, device, sound device,
    // clock and random source stay; the advert stand-in keeps its mode.
    void clearForRestart();
    // Restarts done so far.
    int restarts() const { return restarts_; }

    // The window's title (the game's title in the player's language).
    void setWindowTitle(const std::string& title);

    std::string assetPath(const std::string& relative) const;
    std::string dataPath(const std::string& relative) const;

    // The platform of the running game (there is one per process).
    static Platform& current();
    static bool exists();

  private:
    // The facilities a game hangs its work on, made anew for each game.
    void makeRuntime();
    void dropRuntime();

    PlatformOptions options_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    Random random_;
    std::unique_ptr<Loop> loop_;
    std::unique_ptr<Tweens> tweens_;
    std::shared_ptr<Stage> stage_;
    Library library_;
    Device device_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Share> share_;
    std::function<void()> restart_;
    int restarts_ = 0;
};

}  // namespace plat
