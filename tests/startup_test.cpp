// Start-up: the five phases, once-guards, the language decision, the screen-shape shift and
// the start values, through the real game booted headless.

#include <gtest/gtest.h>

#include <cmath>

#include "harness/harness.h"
#include "progress/ZukanData.h"

namespace {

// The default harness has already booted the game by the time its constructor returns, so these
// checks look at the finished display tree: the UI root hangs under the game object, and the game
// object under the stage.
TEST(Startup, BootsToTheBattleScreenWithTheUiRoot) {
    test::Harness h;
    ASSERT_TRUE(h.game().isBooted());
    ASSERT_TRUE(h.game().root2);
    EXPECT_EQ(h.game().root2->parent(), &h.game());
    EXPECT_EQ(h.game().parent(), &h.stage());
    // Screens are looked up by instance name, and the name is streamed into the check so that a
    // failure tells which screen is missing.
    for (const char* screen : {"Game2", "Kyouka", "Gacha", "ZukanPanel", "Room", "Ranking",
                               "Setting", "Tab", "Share", "NameSetting", "BtnShare"}) {
        EXPECT_TRUE(h.find(screen)) << screen;
    }
    EXPECT_EQ(h.game()._p, h.find("Game2"));
    EXPECT_EQ(ZukanData::_allZukanPageCount, 1674);
    // initSuper shows the tab bar and the share button; start-up hides the settings screen.
    EXPECT_TRUE(h.find("Tab")->visible);
    EXPECT_TRUE(h.find("BtnShare")->visible);
    EXPECT_FALSE(h.find("Setting")->visible);
    EXPECT_TRUE(h.game()._isEnd_initSuper);
}

// With boot switched off, the harness stops between the start script and the end of loading. The
// first checks pin that half-way state, then bootToEnd carries the same game object to completion.
TEST(Startup, LoadingCompletesOnALaterTurnWithEveryStartValueInPlace) {
    test::HarnessOptions o;
    o.boot = false;
    test::Harness h(o);
    // The start script has run to its end, the boot step has started loading, nothing is built.
    EXPECT_FALSE(h.game().isBooted());
    EXPECT_FALSE(h.game().root2);
    EXPECT_TRUE(h.game()._isActivate) << "the third group ran after the boot step";
    EXPECT_EQ(h.game()._enemy_hp, 25);
    h.bootToEnd();
    EXPECT_TRUE(h.game().isBooted());
}

TEST(Startup, ASecondCompletionReportBuildsNothingAgain) {
    test::Harness h;
    auto root = h.game().root2;
    const auto children = h.game().numChildren();
    // This count is static and not tied to one parent, so it also shows objects that a second
    // build would create without adding them as direct children of the game.
    const long live = plat::DisplayObject::liveDisplayCount();
    h.game().onCompBoot();
    h.frames(2);
    EXPECT_EQ(h.game().root2, root);
    EXPECT_EQ(h.game().numChildren(), children);
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), live);
    // The tab bar serves as a tracer. It is hidden while the flag says the work is done, so if
    // initSuper ignored the flag, the bar would be visible again after the call.
    h.game()._isEnd_initSuper = true;
    h.find("Tab")->visible = false;
    h.game().initSuper();
    EXPECT_FALSE(h.find("Tab")->visible) << "initSuper does its work once";
}

TEST(Startup, FirstBootOpensTheNameScreenAndTheBattleStartsWhenItCloses) {
    test::Harness h;
    auto name = h.find("NameSetting");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->visible);
    EXPECT_FALSE(h.game()._p2) << "the battle waits for the name screen";
    ASSERT_TRUE(h.closeNameScreen());
    EXPECT_FALSE(name->visible);
    EXPECT_EQ(h.game()._p2, h.find("Game2"));
}

// The first-boot hint wraps inside its panel with room at the edges, and never splits a word
// from the kana that ends it ("目指せ" stays whole) when it can break a little earlier.
TEST(Startup, TheFirstBootHintWrapsWholeWordsInsideItsPanel) {
    for (const char* language : {"ja-JP", "en-US"}) {
        SCOPED_TRACE(language);
        test::HarnessOptions o;
        o.language = language;
        test::Harness h(o);
        ASSERT_TRUE(h.closeNameScreen());
        h.advance(1000);
        ASSERT_TRUE(h.game().dialog);
        auto dialog = std::dynamic_pointer_cast<plat::DisplayContainer>(h.game().dialog);
        ASSERT_TRUE(dialog);
        auto body =
            std::dynamic_pointer_cast<plat::DisplayContainer>(dialog->getChildByName("Body"));
        ASSERT_TRUE(body);
        auto txt = std::dynamic_pointer_cast<plat::TextField>(body->getChildByName("_txt"));
        auto base = body->getChildByName("Base");
        ASSERT_TRUE(txt && base);
        h.screenshot(std::string("first_boot_hint_") + language);
        // The margins below subtract these two rectangles from each other, so both are asked for
        // with the same argument to share one coordinate space.
        const plat::Rect panel = base->getBounds(nullptr), box = txt->getBounds(nullptr);
        std::vector<std::string> lines;
        double widest = 0;
        // A laid-out line is held as pieces, so they are joined before its first character can be
        // tested. The widest line is kept because it leaves the smallest margin.
        for (const auto& line : txt->layout().lines) {
            std::string t;
            for (const auto& p : line.pieces) t += p.text;
            lines.push_back(t);
            widest = std::max(widest, line.width);
        }
        ASSERT_GE(lines.size(), 2u);
        // Assumes centred text, where the spare width is split evenly. With a box at x 100 that is
        // 400 wide and a widest line of 300, the text starts at 150.
        const double left = box.x + (box.w - widest) / 2;
        EXPECT_GE(left - panel.x, 40) << "room at the panel's left edge";
        EXPECT_GE(panel.right() - (left + widest), 40) << "room at the panel's right edge";
        // Starts at the second line, since the first one does not follow a break. Calling rfind
        // with position 0 gives 0 exactly when the line begins with that character.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].rfind("せ", 0), 0u) << lines[i - 1] << " / " << lines[i];
            EXPECT_NE(lines[i].rfind("、", 0), 0u) << lines[i - 1] << " / " << lines[i];
        }
    }
}

struct LanguageCase {
    const char* device;
    const char* stored;  // "" for nothing stored
    bool english;
};

TEST(Startup, LanguageDecision) {
    // The rows fix the rules: a stored choice beats the device, and "ja" must match in full, so a
    // stored "jaX" gives English. On the device side "ja" alone or with a region counts as
    // Japanese, while "jp" does not.
    const LanguageCase cases[] = {
        {"ja-JP", "", false},   {"ja", "", false},      {"ja-US", "", false},
        {"en-US", "", true},    {"fr-FR", "", true},    {"", "", true},
        {"jp", "", true},       {"ja-JP", "en", true},  {"en-US", "ja", false},
        {"fr-FR", "ja", false}, {"ja-JP", "jaX", true},
    };
    test::Harness h;
    for (auto& c : cases) {
        // One game serves the whole table because checkIsEnglish reads the device and the store
        // again at each call.
        h.platform().device().setLanguageCode(c.device);
        // Rows without a stored choice erase the key, otherwise the choice from an earlier row
        // would still decide.
        if (*c.stored)
            h.game()._so_data->set("lang", c.stored);
        else
            h.game()._so_data->erase("lang");
        EXPECT_EQ(h.game().checkIsEnglish(), c.english) << c.device << " / " << c.stored;
    }
}

// The flags and texts are fixed during construction, so a new harness is needed per language;
// changing the device code afterwards would not test this.
TEST(Startup, TheLanguageIsDecidedOnceWhenTheGameObjectIsMade) {
    for (auto [device, english] : {std::pair{"ja-JP", false}, std::pair{"en-GB", true}}) {
        test::HarnessOptions o;
        o.language = device;
        test::Harness h(o);
        EXPECT_EQ(h.game()._isEnglish, english);
        EXPECT_EQ(h.game()._isE, english);
        EXPECT_EQ(h.game()._SEC, english ? "sec" : "秒");
        EXPECT_EQ(h.game()._TITLE, english ? h.game()._TITLE_EN : h.game()._TITLE_JP);
    }
}

TEST(Startup, ScreenShapeShift) {
    struct Case {
        int w, h;
        bool shift;
    };
    // The two shifted shapes share one ratio, 1776 / 1080 = 1184 / 720 = about 1.644. Its
    // neighbours 1.667 (768x1280) and 1.5 (640x960) must stay unshifted, and so must a screen of
    // size zero.
    const Case cases[] = {{1080, 1776, true}, {720, 1184, true}, {1080, 1920, false},
                          {768, 1280, false}, {640, 960, false}, {0, 0, false}};
    for (auto& c : cases)
        EXPECT_EQ(GameMain::needsScreenShift(c.w, c.h), c.shift) << c.w << "x" << c.h;

    test::HarnessOptions o;
    o.screenW = 1080;
    o.screenH = 1776;
    test::Harness shifted(o);
    // The shift is vertical: the game object itself moves down by 40, and the same offset is kept
    // in dy while dx stays 0.
    EXPECT_EQ(shifted.game().y, 40);
    EXPECT_EQ(shifted.game().dy, 40);
    EXPECT_EQ(shifted.game().dx, 0);
}

TEST(Startup, StartValuesAndConstants) {
    test::Harness h;
    GameMain& g = h.game();
    EXPECT_EQ(g._APP_ID, "zephal.vez2.idle");
    EXPECT_EQ(g._PACKAGE_NAME, "air.quillmox.zephal.vez2.idle");
    // Addresses are compared with ones built from the settings in use, so a different server root
    // does not break the test.
    EXPECT_EQ(g._DOMAIN, g.settings.serverRoot + "zephal.vez2.idle/");
    EXPECT_EQ(g._API_LOGIN, g._DOMAIN + "api/login.php");
    EXPECT_EQ(g._RANKING_SAVE_API, g._DOMAIN + "api/ranking/saveRanking.php?r=1");
    // The page number is random, so only the text up to "0." can be compared. A result of 0 from
    // rfind anchors that text at the start of the address.
    EXPECT_EQ(g._RANKING_WEBVIEW_API.rfind(g._DOMAIN + "api/ranking/showRanking.php?r=0.", 0), 0u);
    EXPECT_NE(g._RANKING_WEBVIEW_API.find("&_so_data.devID=abc&ver="), std::string::npos);
    EXPECT_NE(g._RANKING_WEBVIEW_API.find("&isEnglish=false"), std::string::npos);
    EXPECT_EQ(g._TWEET_PAGE_ORG, g._DOMAIN + "api/tweet.php?app=1&isEnglish=false");
    // The default harness platform is neither Android nor iOS, which is why the ids checked next
    // are the "other" ones.
    EXPECT_FALSE(g._isAndroid);
    EXPECT_FALSE(g._isIOS);
    EXPECT_FALSE(g._isMobile);
    EXPECT_EQ(g._ANALYTICS_ID, g.settings.analyticsIdOther);
    EXPECT_EQ(g._ADMOB_ID_REWARD, g.settings.admobRewardOther);
    EXPECT_EQ(g._bossCount_str, "<font color='#000000' size='28'>残り<font color='#FF0000'>");
    EXPECT_EQ(g._stageNo, 1);
    EXPECT_EQ(g._realID, "");
    EXPECT_TRUE(g._isActivate);
    EXPECT_EQ(g._scoreLastSendMSec, -60000);
    EXPECT_EQ(g._timeDiffMSec, 0);
    EXPECT_EQ(g._lastSendAllDataTime, 0);
    EXPECT_EQ(g._enemy_hp_base, 25);
    EXPECT_EQ(g._enemy_hp_max, 25);
    EXPECT_EQ(g._enemy_hp, 25);
    EXPECT_EQ(g._enemy_hp_interval, 10);
    EXPECT_EQ(g._powRate, 1);
    EXPECT_EQ(g._speedRate, 1);
    EXPECT_EQ(g._nowEnemyStageHosei, 0);
    EXPECT_EQ(g._debug_atk, 0);
    EXPECT_EQ(g._volume, 1);
    EXPECT_EQ(g._tapPow, 1);
    EXPECT_EQ(g._scale, 0.8);
    EXPECT_EQ(g._LARGE_SHOT_RATE, 1.0 / 30);
    EXPECT_EQ(g._gacyaKyaraPer, 50);
    EXPECT_EQ(g._SKILL_BASE_SEC, 16);
    EXPECT_EQ(g._rensyaCountPerSec, 16);
    EXPECT_TRUE(g._isBannerOK);
    EXPECT_TRUE(g._isGameHD);
    // Off from the start: a rate that is not a number would read as on.
    EXPECT_EQ(g._tapGoldRate, 0);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check these two fields.
    EXPECT_TRUE(std::isnan(g._boss_sec));
    EXPECT_TRUE(std::isnan(g._normalGachaPer));
    EXPECT_TRUE(g._scoreSendTimer && g._startBossCountDownAnime && g._bunsinAnime &&
                g._enemyHp_anime);
    EXPECT_EQ(g._myShellCache1.size(), 160u);
    EXPECT_EQ(g._myShellCache2.size(), 20u);
    EXPECT_EQ(g._myShellCache3.size(), 160u);
    EXPECT_EQ(g._expCache.size(), 77u);
    EXPECT_EQ(g._bakuhaCache.size(), 24u);
    EXPECT_EQ(g._itemExpCache.size(), 6u);
    EXPECT_EQ(g._flash2Obj->get("t").number(), 0.16);
    // The entry has to hold null; an undefined value would not pass.
    EXPECT_TRUE(g._flash2Obj->get("tr").isNull());
}

// Each call builds a whole game from the given seed and cuts the page number out of the finished
// address, so the two games differ in nothing but the seed.
TEST(Startup, TheRankingPageNumberIsDrawnOncePerRun) {
    auto number = [](std::uint64_t seed) {
        test::HarnessOptions o;
        o.seed = seed;
        test::Harness h(o);
        const std::string& url = h.game()._RANKING_WEBVIEW_API;
        // Adding 3 steps over "?r=", and the cut ends before the next "&". From "?r=0.25&x=1" it
        // takes "0.25".
        auto at = url.find("?r=") + 3;
        return url.substr(at, url.find('&', at) - at);
    };
    EXPECT_NE(number(1), number(2));
}

TEST(Startup, AndroidAndIosFlagsFollowThePlatform) {
    for (auto [kind, android, ios] :
         {std::tuple{"android", true, false}, std::tuple{"ios", false, true}}) {
        test::HarnessOptions o;
        o.platformKind = kind;
        test::Harness h(o);
        EXPECT_EQ(h.game()._isAndroid, android);
        EXPECT_EQ(h.game()._isIOS, ios);
        EXPECT_TRUE(h.game()._isMobile);
        EXPECT_EQ(h.game()._realID, android ? h.platform().device().androidId() : "");
        // The two ids split differently: Android has its own analytics id and shares the "other"
        // reward id, while iOS has its own reward id and shares the "other" analytics id.
        EXPECT_EQ(h.game()._ANALYTICS_ID, android ? h.game().settings.analyticsIdAndroid
                                                  : h.game().settings.analyticsIdOther);
        EXPECT_EQ(h.game()._ADMOB_ID_REWARD,
                  ios ? h.game().settings.admobRewardIos : h.game().settings.admobRewardOther);
    }
}

}  // namespace
