// The tab bar and the switch between the six main screens.

#include <array>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

// The main screens a tab press hides. The share panel and the name dialog are left as they are.
constexpr std::array<std::string_view, 7> kMainScreens = {
    "Setting", "Ranking", "ZukanPanel", "Room", "Game2", "Kyouka", "Gacha"};

std::string numbered(std::string_view stem, int n) {
    return std::string(stem) + std::to_string(n);
}

}  // namespace

// Null while root2 does not exist yet, or when it has no movie clip named Tab. The methods here
// that call it return early on null.
plat::ClipRef GameMain::tabBar() const {
    return root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Tab"))
                 : nullptr;
}

// Puts the screens in their starting state with the battle showing, then ties each of the six hit
// areas to the steps its tab runs on a press.
void GameMain::initTab() {
    auto tab = tabBar();
    if (!tab) return;
    for (std::string_view name :
         {"Share", "Ranking", "ZukanPanel", "Room", "Gacha", "NameSetting", "Kyouka"})
        if (auto screen = root2->getChildByName(name)) screen->visible = false;
    if (auto battle = root2->getChildByName("Game2")) battle->visible = true;

    for (int n = 1; n <= 6; ++n) setLang(tab->getChildByName(numbered("Txt", n)));

    GameMain* self = this;
    // The screen is looked up by name at the time of the press, so a screen that is missing is
    // simply skipped.
    auto show = [self](std::string_view name) {
        if (auto screen = self->root2->getChildByName(name)) screen->visible = true;
    };
    // Ordered by tab index. These run from onTabPress after the main screens have been hidden, so
    // a step has to bring its own screen back. The battle and Gacha steps leave that to
    // updateGamePage and updateGacha.
    const std::array<plat::Value, 6> steps = {
        plat::Value::fn([self] {
            self->updateGamePage();
            self->analiticsPage("Game");
        }),
        plat::Value::fn([self, show] {
            self->SndSE("VO_pomrin_kyouka");
            show("Kyouka");
            self->updateKyoukaPage();
            self->analiticsPage("Kyouka");
        }),
        plat::Value::fn([self] {
            self->SndSE("VO_pomrin_gacya");
            self->updateGacha();
            self->analiticsPage("Gacha");
        }),
        plat::Value::fn([self, show] {
            self->SndSE("VO_pomrin_zukan");
            show("ZukanPanel");
            self->showZukan();
            self->analiticsPage("Zukan");
        }),
        plat::Value::fn([self, show] {
            self->SndSE("VO_pomrin_room");
            show("Room");
            self->showMyRoom();
            self->analiticsPage("Room");
        }),
        plat::Value::fn([self, show] {
            self->SndSE("VO_pomrin_ranking");
            show("Ranking");
            // The ranking screen records its own analytics page.
            self->showRanking0(plat::Null{}, false, 0, plat::Null{}, false);
        }),
    };
    // Clips are numbered from 1 and tabs from 0: Hit1 runs steps[0], Hit6 runs steps[5].
    for (int i = 0; i < 6; ++i) BtnTab(i, tab->getChildByName(numbered("Hit", i + 1)), steps[i]);

    XY(root2->getChildByName("BtnShare"), 28, 44);
    // Marks the battle tab only. No steps run and no music starts, as they would on a press.
    updateTab(0);
}

// The listener keeps its own copy of callBack, because the array of steps in initTab is gone by
// the time a press arrives. It acts on mouse down, without waiting for the release.
void GameMain::BtnTab(int i0, const plat::DisplayRef& m, const plat::Value& callBack) {
    if (!m) return;
    GameMain* self = this;
    m->addEventListener(plat::events::MouseDown,
                        [self, i0, callBack](plat::Event&) { self->onTabPress(i0, callBack); });
}

// The order matters: what the old screen left running is closed and the main screens are hidden
// first, and only then do the new tab's steps show theirs.
void GameMain::onTabPress(int i, const plat::Value& tabSteps) {
    auto tab = tabBar();
    if (!tab) return;
    // The settings screen opens over the battle, so the battle tab stays current under it and
    // its press must still close it.
    auto setting = root2->getChildByName("Setting");
    const bool settingShows = setting && setting->visible;
    const plat::Value state = tab->get("state");
    // A press on the current tab is ignored, except on the battle tab while the settings show.
    // With state 3, pressing 3 returns; with state 0, pressing 0 goes on only if Setting is
    // visible. A state that is not a number counts as no current tab.
    if (state.isNumber() && state.number() == i && !(i == 0 && settingShows)) return;
    // Stored before the steps run, so they already see the new tab as current.
    tab->set("state", i);

    // Moving among tabs that share a track keeps it running: startBGM ignores a playing id.
    if (i <= 1)
        startGameBGM();
    else if (i == 5)
        startBGM("BGM_ranking", "BGM_ranking");
    else
        startBGM("BGM_shop", "BGM_shop");

    auto share = root2->getChildByName("BtnShare");
    if (i == 0)
        XY(share, 28, 44);
    else
        XY(share, 30, 40);

    // The function is cleared after its call, so a later tab press does not run it a second time.
    if (plat::Value dispose = root2->get("disposeRanking"); dispose.isFunction()) {
        dispose();
        root2->set("disposeRanking", plat::Null{});
    }
    SndSE(_SE_select);
    for (std::string_view name : kMainScreens)
        if (auto screen = root2->getChildByName(name)) screen->visible = false;
    if (_rmRoom.isFunction()) {
        // Called through a copy, so the function stays alive even if closing the room replaces
        // _rmRoom while it runs.
        plat::Value closeRoom = _rmRoom;
        closeRoom();
    }
    HD(tab);

    tabSteps();
    updateTab(i);
    RM(_gokouGacya);
}

// Clears the tint and background of all six tabs before marking one, so the caller need not know
// which was marked before. Index 3 marks Txt4 and Bg4.
void GameMain::updateTab(int index) {
    auto tab = tabBar();
    if (!tab) return;
    for (int n = 1; n <= 6; ++n) {
        T(plat::Value(tab->getChildByName(numbered("Txt", n))),
          plat::record({{plat::tween_param::Tint, plat::Null{}}}));
        if (auto bg = tab->getChildByName(numbered("Bg", n))) bg->visible = false;
    }
    T(plat::Value(tab->getChildByName(numbered("Txt", index + 1))),
      plat::record({{plat::tween_param::Tint, 0xFFFFFF}}));
    if (auto bg = tab->getChildByName(numbered("Bg", index + 1))) bg->visible = true;
}

void GameMain::setTabState(const plat::Value&) {}
