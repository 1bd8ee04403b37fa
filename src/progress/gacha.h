#pragma once
// The state of the lucky-bag screen: its children, found once by initGacha, the prizes on show
// and the draws of the ten-draw waiting for their reveals.

#include <array>
#include <vector>

#include "app/GameMain.h"

struct GameMain::LuckyBag {
    // The screen and the children the game writes.
    ClipRef mc;                      // MC_root's Gacha
    plat::TextFieldRef _txt;         // the gem counter
    DisplayRef IconGem;              // its icon
    plat::TextFieldRef gacyaLv_txt;  // the level
    DisplayRef bag;                  // Gacha, the bag
    DisplayRef Bg;                   // the background the halos turn on
    ClipRef InfoPanel;               // the next-prize panel, its design place remembered
    plat::ContainerRef Item;         // holds the single draw's prize
    plat::TextFieldRef result_txt, result10_txt;
    ClipRef BtnOK, BtnOK10, BtnMovie, BtnEnd;
    std::array<plat::ContainerRef, 10> pos;  // the ten-draw's slots, their places remembered

    // The single draw's prize clip, and the ten-draw's prize clips by slot.
    ClipRef prize;
    std::array<ClipRef, 10> slots;

    // One draw of a ten-draw, made at once and revealed later.
    struct Draw {
        GacyaPrize prize;
        double levelBefore = 1;  // "gacyaLv" before this draw
        double levelAfter = 1;
        double p1 = 0, p2 = 0;  // the miss and win per cent after this draw
        GacyaPrize next;        // the target after this draw
        double hourExp = 0;
    };
    std::vector<Draw> draws;
    bool haloWon = false;  // a win of this ten-draw has been revealed: its halo stays

    // Every return to the idle state starts a new run; a draw's display steps run only while
    // their run is current and the screen is shown, so leaving the tab cancels the reveals
    // still to come. The draws' store changes never wait on this.
    std::uint64_t run = 0;
};
