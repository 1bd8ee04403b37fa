#pragma once
// One booted game for every benchmark that needs one: a process may run one platform only,
// so the benchmark files share this one, made on first use, headless with virtual time.

#include <memory>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace bench {

struct BootedGame {
    std::unique_ptr<plat::Platform> platform;
    std::shared_ptr<GameMain> game;
};

BootedGame& bootedGame();

}  // namespace bench
