#pragma once
// Boots the real game headless on the real platform layer, with virtual time and a temporary
// data folder, and drives it as a player would: press and release at stage points, advance
// frames, then read the display tree.

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameMain.h"
#include "app/launch.h"
#include "platform/platform.h"

namespace test {

struct HarnessOptions {
    std::string language = "ja-JP";    // the device language
    std::string platformKind;          // "", "android" or "ios"
    int screenW = 640, screenH = 960;  // GAME_SCREEN; 0 plays on a desktop (no GAME_SCREEN)
    std::uint64_t seed = 12345;
    // Reuse a data folder (a second boot); empty makes a new one.
    std::string dataDir;
    bool boot = true;  // run frames until start-up has finished
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    plat::Platform& platform() { return *platform_; }
    // The game running now: after a restart in place, the new one.
    GameMain& game() { return launch_->game(); }
    std::shared_ptr<GameMain> gameRef() { return launch_->gameRef(); }
    // Restarts in place so far (the platform keeps running and owns the new game).
    int restarts() const { return platform_->restarts(); }
    plat::Stage& stage() { return platform_->stage(); }
    const std::string& dataDir() const { return dataDir_; }

    // Frames and time.
    void frames(int n = 1) { platform_->step(n); }
    void advance(double ms) { platform_->advance(ms); }
    // Runs frames until start-up has completed (or a limit of frames passes).
    bool bootToEnd(int maxFrames = 600);

    // Input at stage coordinates.
    void press(double x, double y);
    void release(double x, double y);
    void tap(double x, double y);
    // Presses the centre of a display object found by its path under root2 ("Tab.Hit2").
    bool tapOn(const std::string& path);
    // Closes the first boot's name screen with its "later" button, keeping the default name,
    // and waits out the button's delay; false when the screen is not open.
    bool closeNameScreen();
    // Closes a first boot's name screen and the hint that follows it, which starts the battle.
    void closeFirstBootScreens();

    // The tree.
    plat::DisplayRef find(const std::string& pathFromRoot2) const;
    bool visibleOnStage(const plat::DisplayObject& o) const;

    // Writes a screenshot into the test artifact folder; returns its path.
    std::string screenshot(const std::string& name);

    // Keep the data folder when the harness ends (for a second boot over it).
    void keepData() { keepData_ = true; }

  private:
    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool keepData_ = false;
    std::unique_ptr<plat::Platform> platform_;
    std::unique_ptr<GameLaunch> launch_;
};

// The folder where tests leave their artifacts (screenshots).
std::string artifactDir();
// A new empty temporary folder.
std::string makeTempDir(const std::string& stem);

// The local store's file in a data folder.
std::string storeFile(const std::string& dataDir);
// What the game left on disk in a data folder, as a fresh process would find it.
plat::ObjectRef onDisk(const std::string& dataDir);

}  // namespace test
