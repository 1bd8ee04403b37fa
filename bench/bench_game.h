#pragma once
// One booted game for every benchmark that needs one: a process may run one platform only,
// so the benchmark files share this one, made on first use, headless with virtual time, over
// a new data folder of its own (a first boot).

#include <memory>
#include <string>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace bench {

struct BootedGame {
    std::unique_ptr<plat::Platform> platform;
    std::shared_ptr<GameMain> game;
};

BootedGame& bootedGame();

// A new empty folder under /tmp, removed when the benchmark process ends.
std::string freshFolder(const std::string& stem);

// The game server's daily ranking page with 100 players on it (made once, in
// ranking_page_bench.cpp).
std::string serverDailyPage();

// The shared booted game (one platform per process), with frames split into their update and
// their drawing. A first boot asks for a name over the battle screen: that dialog is put away
// while these benchmarks run and given back afterwards.
class GameFrames {
  public:
    GameFrames() : b_(bench::bootedGame()), game(*b_.game) {
        naming_ = game.root2->getChildByName("NameSetting");
        if (naming_) wasNaming_ = naming_->visible, naming_->visible = false;
    }
    ~GameFrames() {
        if (naming_) naming_->visible = wasNaming_;
        b_.platform->step(1);
    }

    // One frame without drawing: the clock moves on, then frame events and tweens run.
    void update() {
        plat::Platform& p = *b_.platform;
        p.virtualClock()->advance(p.loop().frameMs());
        p.stage().dispatchEnterFrame();
        p.tweens().update(p.clock().runMs());
    }
    void render() { b_.platform->renderer().render(b_.platform->stage()); }
    plat::Platform& platform() { return *b_.platform; }

  private:
    bench::BootedGame& b_;

  public:
    GameMain& game;

  private:
    plat::DisplayRef naming_;
    bool wasNaming_ = false;
};

}  // namespace bench
