// Least forms of the battle, progression and online operations that start-up calls, until
// those parts of the game are built: enough for start-up to reach its end and for a first
// boot's name screen to open and close.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"

// Until their screens are built, the set-up steps only show each screen's title in the
// player's language.
void GameMain::showTitlesInLanguage(std::initializer_list<const char*> screens) {
    if (!root2) return;
    for (const char* screen : screens) {
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(root2->getChildByName(screen));
        if (!box) continue;
        for (const char* title : {"title", "card.title"})
            if (auto t = box->findByPath(title)) setLang(t);
    }
}

// The owed-video check of the rewarded videos, until they are built.
