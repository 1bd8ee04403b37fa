#include "bench_game.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace bench {

namespace {

// SDL turns SIGTERM into a quit event that no benchmark reads: without its handlers the
// benchmark process stops on SIGTERM as any process does.
const bool kDefaultSignals = [] { return setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1) == 0; }();

struct Folders {
    std::vector<std::string> made;
    ~Folders() {
        for (auto& f : made) {
            std::error_code ec;
            std::filesystem::remove_all(f, ec);
        }
    }
};
Folders& folders() {
    static Folders f;
    return f;
}

}  // namespace

std::string freshFolder(const std::string& stem) {
    std::string tmpl = "/tmp/" + stem + "-XXXXXX";
    if (!mkdtemp(tmpl.data())) return "/tmp";
    folders().made.push_back(tmpl);
    return tmpl;
}

BootedGame& bootedGame() {
    (void)kDefaultSignals;
    static BootedGame b = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat::PlatformOptions o;
        o.headless = true;
        o.virtualTime = true;
        o.seed = 7;
        o.dataDir = freshFolder("game-bench-data");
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
