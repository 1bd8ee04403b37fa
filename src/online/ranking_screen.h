#pragma once
// The state of the ranking screen.

#include <array>
#include <string_view>

#include "app/GameMain.h"

struct GameMain::RankingScreen {
    // The screen clip `Ranking` of the UI root.
    ClipRef screen;
    // The address every tab's page is made from, set each time the screen opens.
    std::string url_parent;
    // The buttons are bound the first time the screen opens in a run.
    bool isInit = false;
    // The web view's events are bound once per run.
    bool isSetWebViewEvent = false;
    // The 3-s timer of the deferred send (its own record, so the screen's timers can be
    // cancelled without it).
    plat::ObjectRef sendTimer;
    // Run once the page shown has loaded, and after a failed load (the view's caller's steps).
    Value onPageComplete, onPageError;
    // Where the view shows its page, worked out when it opens (stage pixels).
    plat::Rect viewRect;
    // The instance name of the highlighted button ("BtnEvent"...).
    std::string _tabState;

    // The ranking view's rectangle: below the 134 px of buttons, 672 px tall (both times the
    // UI root's scale), and never over the tab bar, whose presses the view would take.
    static constexpr double kViewTop = 134;
    static constexpr double kViewHeight = 672;
    static constexpr double kViewWidth = 640;
    // The 3-s wait before a deferred ranking send goes out.
    static constexpr double kSendDelaySec = 3;
    // How dark the buttons that are not highlighted are.
    static constexpr double kDimBrightness = -0.7;

    // The six ranking tabs and their page types ("you" is the local page).
    struct Tab {
        std::string_view button, type;
    };
    static constexpr std::array<Tab, 6> kTabs = {{{"BtnEvent", "event"},
                                                  {"BtnYou", "you"},
                                                  {"BtnDaily", "day"},
                                                  {"BtnWeekly", "week"},
                                                  {"BtnTotal", "total"},
                                                  {"BtnDendou", "dendou"}}};
    // The buttons setRankingTab darkens: the tabs and the medal button.
    static constexpr std::array<std::string_view, 7> kMarked = {
        "BtnEvent", "BtnYou", "BtnDaily", "BtnWeekly", "BtnTotal", "BtnDendou", "BtnKunsyou"};
};
