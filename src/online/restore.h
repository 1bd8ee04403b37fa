#pragma once
// The restore's state: the backup address the last offer carried.

#include <string>

#include "app/GameMain.h"

struct GameMain::RestoreState {
    // The "allRepairFileName=" line of the backup being restored, when it lies under the server
    // root ("" otherwise); a first-boot restore stores it as "allRepairFIleName".
    std::string fileName;
};
