#include "bench_game.h"

#include <cstdlib>

namespace bench {

BootedGame& bootedGame() {
    static BootedGame b = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat::PlatformOptions o;
        o.headless = true;
        o.virtualTime = true;
        o.seed = 7;
        o.dataDir = "/tmp/game-bench-data";
        BootedGame g;
        g.platform = std::make_unique<plat::Platform>(o);
        g.game = GameMain::start(*g.platform, GameMain::loadStartupFiles(*g.platform));
        while (!g.game->isBooted()) g.platform->step(1);
        g.platform->step(60);
        return g;
    }();
    return b;
}

}  // namespace bench
