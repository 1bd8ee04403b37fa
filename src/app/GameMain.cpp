#include "app/GameMain.h"

#include "platform/platform.h"
#include "progress/ZukanData.h"

GameMain::GameMain(plat::Platform& platform, Settings s) : P(platform), settings(std::move(s)) {
    name = "GameMain";
    // The constructor's own work: the character table.
    initEnemyData();
}

GameMain::~GameMain() {
    ZukanData::forget(this);
}
