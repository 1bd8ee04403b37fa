#include "app/GameMain.h"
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
