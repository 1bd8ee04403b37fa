#include "app/launch.h"

#include "platform/platform.h"

Settings GameMain::loadStartupFiles(plat::Platform& platform) {
    Settings s = Settings::load(Settings::defaultPath(platform.options().assetDir));
    platform.library().loadFolder(platform.assetPath("library"));
    platform.library().verify();
    return s;
}

std::shared_ptr<GameMain> GameMain::start(plat::Platform& platform, Settings settings) {
    auto game = std::make_shared<GameMain>(platform, std::move(settings));
    platform.stage().addChild(game);
    platform.setWindowTitle(game->_TITLE);
    game->initStartValues();
    return game;
}

GameLaunch::GameLaunch(plat::Platform& platform, Settings settings)
    : platform_(platform), settings_(std::move(settings)) {
    game_ = GameMain::start(platform_, settings_);
    platform_.setRestart([this] { restart(); });
}

GameLaunch::~GameLaunch() {
    platform_.setRestart(nullptr);
}

void GameLaunch::restart() {
    // The stage holds the game now; taking the runtime down frees it, and its store with it
    // (what it has not flushed is lost, as when an app is closed). The new game reads the
    // store from disk, the language in it too.
    game_.reset();
    platform_.clearForRestart();
    game_ = GameMain::start(platform_, settings_);
}
