#pragma once
// The battle's own state: the parts of the battle screen it drives, bound once by initGame,
// and the small amount of run state of its input loop and its enemy.

#include "app/GameMain.h"
#include "platform/platform.h"

struct GameMain::Battle {
    // Parts of the battle screen `Game2` (the editor places them; the battle finds them once).
    ClipRef screen;                 // Game2 itself
    DisplayRef tapHit;              // the tap area: press, move, release and the auto-fire ticker
    ClipRef btnMain;                // the shooter; moves only along x
    DisplayRef body;                // BtnMain.Body: holds the shooter picture, squashes per shot
    ClipRef enemy;                  // the enemy holder
    DisplayRef iconExp;             // the experience icon orbs fly to
    plat::TextFieldRef expTxt;      // the experience counter
    plat::TextFieldRef coinTxt;     // kept hidden
    ClipRef btnHeal;                // the heal button, its gem count in `_txt`
    ClipRef btnRetire;              // retire (frames 1, 2) and re-match (3, 4)
    DisplayRef btnSetting;          // opens the settings screen
    DisplayRef gaugeMask;           // GaugeEnemyHP.Mask: the front hit-point bar
    DisplayRef gaugeMask2;          // GaugeEnemyHP.Mask2: the trailing bar
    plat::TextFieldRef enemyHpTxt;  // "HP " and the hit points

    // Input loop.
    double lastAutoShotMs = 0;  // app-timer time of the last auto shot (or of initEvent)
    bool following = false;     // the finger went down on the tap area and is not yet up

    // Enemy.
    bool moving = false;  // the endless movement has been started
    // The kept record of the 1.8-s step after a defeat: RT on it cancels that step.
    plat::ObjectRef nextEnemyTimer = plat::record();

    // Boss warning: at most one runs; its end step runs once, unless a retire cancels it.
    bool warningOn = false;
    Value warningEnd;        // the end step of the running warning
    int warningPresses = 0;  // presses on the battle screen during it (the skip)
    bool pressHookBound = false;

    // Boss count-down.
    bool countDownOn = false;  // a count-down runs (the time extension needs one)
    bool timedOut = false;     // the running count-down has already timed out
    double bossStart = 0;      // its start on the game clock, ms
    int secondsShown = -1;     // the whole seconds its text shows

    // The enemy holder's movement, kept on the holder as the fields the game names.
    static double num(const plat::DisplayObject& o, std::string_view key) {
        return o.get(key).toNumber();
    }
};

namespace battle {

// The child at a dotted path below `root`, cast to the wanted kind (null when missing).
template <class C = plat::DisplayObject>
std::shared_ptr<C> part(const plat::DisplayRef& root, std::string_view path) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(root);
    return box ? std::dynamic_pointer_cast<C>(box->findByPath(path)) : nullptr;
}

}  // namespace battle
