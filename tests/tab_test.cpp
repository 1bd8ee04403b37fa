// The tab bar: each tab shows its screen, hides the others, changes the music, plays its
// sounds and records its analytics page; a press on the current tab does nothing at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/dialog_probe.h"
#include "harness/harness.h"
#include "platform/http.h"

namespace {

using test::findNamed;
using test::startPlaying;

constexpr std::array<const char*, 7> kScreens = {"Game2", "Kyouka",  "Gacha",  "ZukanPanel",
                                                 "Room",  "Ranking", "Setting"};

class TabBar : public ::testing::Test {
  protected:
    void SetUp() override {
        startPlaying(h);
        h.game().saveLocal("isEndPrivacyPolicy", 1);  // the ranking's one-time notice is seen
        h.platform().sound().clearLog();
    }
    void press(int tab) { h.tapOn("Tab.Hit" + std::to_string(tab + 1)); }
    // The ranking tab loads its page from a server that is not there: its notice comes, and
    // is put away.
    void putAwayRankingNotice() {
        for (int i = 0; i < 400 && !h.game().dialog; ++i) {
            h.platform().http().wait(5);
            h.frames(1);
        }
        ASSERT_TRUE(h.game().dialog);
        h.game().closeDialog(h.game().dialog.get(), {});
    }
    std::vector<std::string> visibleScreens() {
        std::vector<std::string> out;
        for (const char* s : kScreens)
            if (h.find(s)->visible) out.push_back(s);
        return out;
    }
    // Sounds asked for since the last look, by name, and how many music tracks started.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& e : h.platform().sound().log())
            // The battle's auto-fire ticker shoots on whatever tab is shown.
            if ((e.kind == plat::SoundEvent::Kind::Play ||
                 e.kind == plat::SoundEvent::Kind::Missing) &&
                e.name != "SE_shoot")
                out.push_back(e.name);
        return out;
    }
    int tracksStarted() {
        auto log = h.platform().sound().log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](auto& e) {
            return e.kind == plat::SoundEvent::Kind::MusicPlay;
        }));
    }
    plat::Value state() { return h.find("Tab")->get("state"); }
    int highlighted() {
        int found = -1;
        for (int n = 1; n <= 6; ++n) {
            auto bg = h.find("Tab.Bg" + std::to_string(n));
            auto label = h.find("Tab.Txt" + std::to_string(n));
            const bool white = label->tintAmount == 1 && label->tintColor == 0xFFFFFF;
            EXPECT_EQ(bg->visible, white) << "tab " << n;
            if (bg->visible) {
                EXPECT_EQ(found, -1) << "only one tab is highlighted";
                found = n - 1;
            }
        }
        return found;
    }
    // The analytics screen views recorded since the last look.
    std::vector<std::string> pages() {
        std::vector<std::string> all;
        std::ifstream log(h.dataDir() + "/events.log");
        for (std::string line; std::getline(log, line);) {
            auto record = nlohmann::json::parse(line);
            if (record["type"] == "screen") all.push_back(record["name"]);
        }
        std::vector<std::string> fresh(all.begin() + std::min(seenPages, all.size()), all.end());
        seenPages = all.size();
        return fresh;
    }
    std::size_t seenPages = 0;

    test::Harness h;
};

TEST_F(TabBar, AfterStartUpTheBattleShowsAndItsTabIsHighlightedButNotCurrent) {
    EXPECT_EQ(visibleScreens(), std::vector<std::string>{"Game2"});
    EXPECT_EQ(highlighted(), 0);
    EXPECT_TRUE(state().isUndefined());
    EXPECT_EQ(h.find("BtnShare")->x, 28);
    // The first press on the battle tab is handled in full.
    pages();
    press(0);
    EXPECT_EQ(state().number(), 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_select"});
    EXPECT_EQ(visibleScreens(), std::vector<std::string>{"Game2"});
    EXPECT_EQ(pages(), std::vector<std::string>{"Game"});
}

TEST_F(TabBar, EachTabShowsItsScreenWithItsVoiceMusicAndPage) {
    struct Step {
        int tab;
        const char* screen;
        const char* voice;
        const char* music;
        const char* page;
    };
    const Step steps[] = {
        {2, "Gacha", "VO_pomrin_gacya", "BGM_shop", "Gacha"},
        {3, "ZukanPanel", "VO_pomrin_zukan", "BGM_shop", "Zukan"},
        {5, "Ranking", "VO_pomrin_ranking", "BGM_ranking", "Ranking"},
        {4, "Room", "VO_pomrin_room", "BGM_shop", "Room"},
        // The battle's music of stage 1 on the battle and strengthening tabs.
        {1, "Kyouka", "VO_pomrin_kyouka", "BGM_game9", "Kyouka"},
        {0, "Game2", nullptr, "BGM_game9", "Game"},
    };
    for (const auto& s : steps) {
        h.platform().sound().clearLog();
        pages();
        const std::string before = h.platform().sound().musicName();
        press(s.tab);
        EXPECT_EQ(state().number(), s.tab);
        EXPECT_EQ(highlighted(), s.tab);
        EXPECT_EQ(visibleScreens(), std::vector<std::string>{s.screen}) << s.tab;
        std::vector<std::string> wantSounds = {"SE_select"};
        if (s.voice) wantSounds.push_back(s.voice);
        EXPECT_EQ(sounds(), wantSounds) << s.tab;
        EXPECT_EQ(h.platform().sound().musicName(), s.music) << s.tab;
        // A track already playing under the same id goes on without a restart.
        EXPECT_EQ(tracksStarted(), before == s.music ? 0 : 1) << s.tab;
        EXPECT_EQ(pages(), std::vector<std::string>{s.page}) << s.tab;
        if (s.tab == 5) putAwayRankingNotice();
    }
}

TEST_F(TabBar, APressOnTheCurrentTabDoesNothingAtAll) {
    press(2);
    h.platform().sound().clearLog();
    pages();
    h.find("Gacha")->visible = false;  // anything a handled press would put back
    press(2);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(h.find("Gacha")->visible);
}

TEST_F(TabBar, TheBattleTabClosesTheSettingsScreenOpenedOverTheBattle) {
    press(0);
    h.find("Setting")->visible = true;
    press(0);
    EXPECT_EQ(visibleScreens(), std::vector<std::string>{"Game2"});
    h.find("Setting")->visible = true;
    press(1);
    EXPECT_EQ(visibleScreens(), std::vector<std::string>{"Kyouka"});
}

TEST_F(TabBar, LeavingTheRankingAndTheRoomClosesThem) {
    // Held down on the ranking tab: its view is open at once (no frame has passed for its
    // page to fail on the missing server).
    plat::Rect ranking = h.find("Tab.Hit6")->getBounds(nullptr);
    h.press(ranking.x + ranking.w / 2, ranking.y + ranking.h / 2);
    ASSERT_TRUE(h.game().root2->get("disposeRanking").isFunction());
    h.release(ranking.x + ranking.w / 2, ranking.y + ranking.h / 2);
    press(4);
    EXPECT_FALSE(h.game().root2->get("disposeRanking").isSet());
    ASSERT_TRUE(h.game()._rmRoom.isFunction());
    press(2);
    EXPECT_FALSE(h.game()._rmRoom.isSet());
    EXPECT_FALSE(h.find("Room")->visible);
}

// The share button is placed by its centre near a top corner; wherever a tab puts it, all of it
// shows on the stage.
TEST_F(TabBar, TheShareButtonShowsWholeAroundEachPlaceItIsPut) {
    auto share = h.find("BtnShare");
    for (int tab : {1, 0, 3}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        press(tab);
        h.advance(100);
        ASSERT_TRUE(share->visible);
        const auto b = share->getBounds(nullptr);
        EXPECT_NEAR(b.x + b.w / 2, share->x, 1.0);
        EXPECT_NEAR(b.y + b.h / 2, share->y, 4.0);  // the shadow hangs a little below
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.w, 641);  // half the outline may touch the edge
        EXPECT_LE(b.y + b.h, 960);
    }
    // On the book it sits clear of the book's own round buttons.
    for (const char* own : {"ZukanPanel.BtnShare", "ZukanPanel.BtnQuestion"}) {
        const auto b = share->getBounds(nullptr);
        const auto o = h.find(own)->getBounds(nullptr);
        EXPECT_TRUE(b.x >= o.x + o.w || b.y >= o.y + o.h) << own;
    }
}

TEST_F(TabBar, TheShareButtonMovesAndTheLuckyBagHaloGoes) {
    auto share = h.find("BtnShare");
    press(1);
    EXPECT_EQ(share->x, 30);
    EXPECT_EQ(share->y, 40);
    press(0);
    EXPECT_EQ(share->x, 28);
    EXPECT_EQ(share->y, 44);
    press(3);  // the collection book moves it on
    EXPECT_EQ(share->x, 615);
    EXPECT_EQ(share->y, 30);

    press(2);
    auto halo = std::make_shared<plat::MovieClip>();
    std::dynamic_pointer_cast<plat::DisplayContainer>(h.find("Gacha"))->addChild(halo);
    h.game()._gokouGacya = halo;
    press(4);
    EXPECT_EQ(halo->parent(), nullptr);
    EXPECT_EQ(h.game()._gokouGacya, halo) << "the field keeps the clip";
}

TEST_F(TabBar, WithSoundOffTabsSwitchSilently) {
    h.game()._isSE = false;
    h.game()._isBGM = false;
    h.game().stopBGM();
    h.platform().sound().clearLog();
    press(2);
    EXPECT_EQ(visibleScreens(), std::vector<std::string>{"Gacha"});
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(tracksStarted(), 0);
}

TEST(TabBarLook, BothLanguages) {
    for (const char* language : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = language;
        test::Harness h(o);
        startPlaying(h);
        h.tapOn("Tab.Hit3");
        h.frames(2);
        h.screenshot(std::string("tab_bar_") + language);
        auto label = std::dynamic_pointer_cast<plat::MovieClip>(h.find("Tab.Txt3"));
        EXPECT_EQ(label->currentFrame(), language[0] == 'j' ? 1 : 2);
    }
}

// On every screen shape the tab bar sits at the stage's foot, the footer banner below its press
// areas (in the desktop's strip below the stage, or over the bar's base where a shape leaves no
// room), and with a vertical list open over the screens every tab still takes its press.
TEST(TabBarPlace, TheBannerAndAnOpenListLeaveEveryTabPressable) {
    struct Case {
        int w, h;  // GAME_SCREEN; 0 for a desktop
        plat::Rect screen;
        double bannerY;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 640, 1060}, 960},            // the banner in the strip below
        {1080, 1920, {0, -89, 640, 1138}, 949},    // a tall phone: 11 px over the base
        {1242, 2688, {0, -212, 640, 1385}, 1073},  // a taller one: all of it below
        {640, 960, {0, 0, 640, 960}, 940},         // no room: over the base only
        {1536, 2048, {-40, 0, 720, 960}, 940},     // a tablet: wider, not taller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        test::HarnessOptions o;
        o.screenW = c.w, o.screenH = c.h;
        test::Harness h(o);
        startPlaying(h);
        const plat::Rect& s = h.stage().screen;
        EXPECT_EQ(s.x, c.screen.x);
        EXPECT_EQ(s.y, c.screen.y);
        EXPECT_EQ(s.w, c.screen.w);
        EXPECT_EQ(s.h, c.screen.h);
        auto tab = h.find("Tab");
        EXPECT_EQ(tab->y, 840);
        auto banner = findNamed(h.platform().stageRef(), "houseBanner");
        ASSERT_TRUE(banner && h.visibleOnStage(*banner));
        EXPECT_NEAR(banner->y, c.bannerY, 0.5);
        for (int n = 1; n <= 6; ++n) {
            auto hit = h.find("Tab.Hit" + std::to_string(n))->getBounds(nullptr);
            EXPECT_LE(hit.bottom(), banner->y) << "the banner covers tab " << n;
        }
        auto layer = h.game().addScrollUI(plat::list({plat::Value(plat::record({{"frame", 1}}))}),
                                          plat::Value(), "tabPlaceScroll", nullptr, 16, false);
        h.game()._disposeScroll = layer->get("dispose");
        h.frames(2);
        for (int tab : {3, 1, 4}) {
            auto hit = h.find("Tab.Hit" + std::to_string(tab + 1))->getBounds(nullptr);
            h.tap(hit.x + hit.w / 2, hit.y + hit.h / 2);
            EXPECT_EQ(tab, h.find("Tab")->get("state").number()) << "with a list open";
        }
        if (c.w == 0 || c.w == 1080) h.screenshot("tab_bar_place_" + std::to_string(c.w));
    }
}

}  // namespace
