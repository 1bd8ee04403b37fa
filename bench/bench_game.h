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

}  // namespace bench
